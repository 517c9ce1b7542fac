#pragma once

#include <string>

namespace ld::test {

/// Whether part appears anywhere in text.
inline bool contains(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

}  // namespace ld::test
