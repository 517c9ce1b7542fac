#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace ld {

/// How wide a piece of text is set, in the same units as the width it must fit.
using TextMeasure = std::function<float(std::string_view)>;

/// The text with line breaks put in so that each line fits maxWidth, broken as Chinese
/// typesetting breaks: between any two Chinese characters, but no line starts with closing
/// punctuation ("，", "。", "！", "）" …) and none ends with opening punctuation ("（", "“" …);
/// a number stays with the measure word after it ("5个") and a Latin word or a number stays
/// whole; between Latin words lines break at spaces, which the break takes. The text's own
/// line breaks stay. A Latin piece wider than maxWidth on its own (a long path, a word without
/// spaces) is broken between any two of its characters where it must; one with Chinese in it
/// gets a line of its own. maxWidth 0 or less: the text as it is.
[[nodiscard]] std::string breakLines(std::string_view text, float maxWidth,
                                     const TextMeasure& measure);

}  // namespace ld
