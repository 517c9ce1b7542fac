#pragma once

#include <string>

namespace ld {

enum class TextHAlignment { Left, Center, Right };
enum class TextVAlignment { Top, Center, Bottom };

/// How a text is set: font (a family name such as "Arial", or a font file below the
/// resource root), size in pixels, and the width lines wrap at (0: only at line breaks).
struct TextStyle {
    std::string fontName = "Arial";
    float fontSize = 12;
    float wrapWidth = 0;
    TextHAlignment align = TextHAlignment::Left;

    bool operator==(const TextStyle&) const = default;
};

}  // namespace ld
