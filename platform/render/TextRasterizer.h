#pragma once

#include <memory>
#include <string_view>

#include "platform/core/Result.h"
#include "platform/render/TextStyle.h"
#include "platform/sprite/Texture.h"

namespace ld {

/// Sets text into pictures for labels. A backend installs the one it has (SDL_ttf's, for
/// windowed and headless runs alike); while none is installed a label has no picture.
class TextRasterizer {
public:
    virtual ~TextRasterizer() = default;

    /// The text as a picture of white glyphs on transparent, as tall as its lines. A null
    /// texture for an empty text.
    [[nodiscard]] virtual Result<RefPtr<Texture>> render(const TextStyle& style,
                                                         std::string_view text) = 0;

    /// The same, drawn into `reuse` when it is given and nobody else holds it (its memory is
    /// kept): a label whose text keeps changing keeps one picture. Returns the picture.
    [[nodiscard]] virtual Result<RefPtr<Texture>> renderInto(const TextStyle& style,
                                                             std::string_view text,
                                                             Texture* /*reuse*/) {
        return render(style, text);
    }

    /// The size render() would give, without setting the text: what a label needs to be laid
    /// out before it is drawn. Rasterizers that can do better than rendering override it.
    [[nodiscard]] virtual Result<Size> measure(const TextStyle& style, std::string_view text) {
        Result<RefPtr<Texture>> r = render(style, text);
        if (!r.ok()) {
            return r.error();
        }
        return r.value() ? r.value()->getContentSize() : Size{};
    }

    /// The one in use; null when none is installed.
    [[nodiscard]] static TextRasterizer* current();
    /// Makes this one the one in use (null: none) and destroys the one before.
    static void install(std::unique_ptr<TextRasterizer> rasterizer);

    /// How many target pixels a design unit covers where the text is drawn: 1 unless the
    /// window's backend says more (a large or high-density window). Labels then set their
    /// text that much finer, so that it stays sharp; their sizes stay those of scale 1.
    [[nodiscard]] static float pixelScale();
    /// Rounded up to a quarter (so a window resized by hand sets text again only now and
    /// then), and kept within 1 to 4.
    static void setPixelScale(float scale);
};

}  // namespace ld
