#pragma once

#include <string>
#include <string_view>

#include "platform/core/Result.h"
#include "platform/render/TextStyle.h"
#include "platform/sprite/Texture.h"

namespace ld {

/// Sets text into pictures with SDL_ttf. Family names are looked up with fontconfig,
/// preferring fonts that cover Simplified Chinese, so "Arial" and "Helvetica" print the
/// game's texts; when the chosen font lacks some of a text's characters, a font that has
/// them is used instead. Needs no window.
class TextRasterizer {
public:
    /// The text as a picture of white glyphs on transparent, as tall as its lines. A null
    /// texture for an empty text. A font file that cannot be opened is reported (naming
    /// the file) and replaced by the default font.
    [[nodiscard]] static Result<RefPtr<Texture>> render(const TextStyle& style,
                                                        std::string_view text);
    /// The font file a family name or a font file name resolves to; empty when none.
    [[nodiscard]] static std::string fontFileFor(const std::string& fontName);
    /// Closes every open font.
    static void shutdown();
};

}  // namespace ld
