#pragma once

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "platform/core/Result.h"

namespace fuzz {

// A reader that breaks what it promises is as wrong as one that crashes: libFuzzer keeps the
// input either way.
inline void promise(bool kept, const std::string& what) {
    if (!kept) {
        std::fprintf(stderr, "promise broken: %s\n", what.c_str());
        std::abort();
    }
}

inline int lineCount(std::string_view text) {
    return static_cast<int>(std::count(text.begin(), text.end(), '\n')) + 1;
}

// A refused text is named by its file and by a line it has.
inline void promiseNamed(const ld::LoadError& error, const std::string& file,
                         std::string_view text) {
    promise(error.file == file, "the error names " + error.file + ", not " + file);
    promise(error.line >= 1 && error.line <= lineCount(text),
            "the error names line " + std::to_string(error.line) + " of " +
                std::to_string(lineCount(text)) + ": " + error.message);
    promise(!error.message.empty(), "the error says nothing");
}

inline std::string_view textOf(const uint8_t* data, size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}

}  // namespace fuzz
