#pragma once

#include <string>
#include <string_view>

#include "platform/render/TextRasterizer.h"

namespace ld {

/// Sets text with SDL_ttf. Family names are looked up with fontconfig, preferring fonts that
/// cover Simplified Chinese, so "Arial" and "Helvetica" print the game's texts; when the
/// chosen font lacks some of a text's characters, a font that has them is used instead. A
/// font file that cannot be opened is reported (naming the file) and replaced by the default
/// font. Needs no window. Open fonts live until the last one of these is destroyed.
class SdlTextRasterizer : public TextRasterizer {
public:
    ~SdlTextRasterizer() override;

    [[nodiscard]] Result<RefPtr<Texture>> render(const TextStyle& style,
                                                 std::string_view text) override;
    [[nodiscard]] Result<RefPtr<Texture>> renderInto(const TextStyle& style, std::string_view text,
                                                     Texture* reuse) override;
    /// A line without a wrap width is measured from the font's metrics, nothing set.
    [[nodiscard]] Result<Size> measure(const TextStyle& style, std::string_view text) override;
    /// The font file a family name or a font file name resolves to; empty when none.
    [[nodiscard]] static std::string fontFileFor(const std::string& fontName);
    /// Installs one unless a rasterizer is installed already; true when it did.
    static bool installIfNone();
};

}  // namespace ld
