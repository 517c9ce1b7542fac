#include <cstddef>
#include <cstdint>
#include <string_view>

#include "platform/text/PoFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    auto result =
        ld::PoFile::parse(std::string_view(reinterpret_cast<const char*>(data), size), "fuzz.po");
    size_t n = 0;
    if (result.ok()) {
        for (const auto& [id, str] : result.value()) {
            n += id.size() + str.size();
        }
    } else {
        n = result.error().text().size();
    }
    volatile size_t sink = n;
    (void)sink;
    return 0;
}
