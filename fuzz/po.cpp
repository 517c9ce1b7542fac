#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "platform/text/PoFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    auto result =
        ld::PoFile::parse(std::string_view(reinterpret_cast<const char*>(data), size), "fuzz.po");
    size_t n = 0;
    if (result.ok()) {
        // The header, untranslated and fuzzy entries are left out: none is empty.
        for (const auto& [id, str] : result.value()) {
            if (id.empty() || str.empty()) {
                __builtin_trap();
            }
            n += id.size() + str.size();
        }
    } else {
        // A refusal names the file and one of its lines.
        const ld::LoadError& e = result.error();
        const auto lines = static_cast<int>(std::count(data, data + size, '\n')) + 1;
        if (e.file != "fuzz.po" || e.line < 1 || e.line > lines) {
            __builtin_trap();
        }
        n = e.text().size();
    }
    volatile size_t sink = n;
    (void)sink;
    return 0;
}
