#pragma once

#include <string>
#include <string_view>

namespace ld {

/// text made safe inside XML: &, < and > always, and " too where it ends up in an attribute.
inline std::string xmlEscaped(std::string_view text, bool inAttribute) {
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        switch (c) {
            case '&':
                out += "&amp;";
                break;
            case '<':
                out += "&lt;";
                break;
            case '>':
                out += "&gt;";
                break;
            case '"':
                out += inAttribute ? "&quot;" : "\"";
                break;
            default:
                out += c;
        }
    }
    return out;
}

}  // namespace ld
