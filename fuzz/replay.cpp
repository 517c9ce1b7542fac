// fuzz-links: ld_run
// The replay reader: a refused file is named with where and what; an accepted one writes back
// to bytes that read as the same replay.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "run/replay/Replay.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    auto result = Replay::decode(std::string_view(reinterpret_cast<const char*>(data), size),
                                 "fuzz.ldreplay");
    if (!result.ok()) {
        if (result.error().text().rfind("fuzz.ldreplay", 0) != 0) {
            std::abort();
        }
        return 0;
    }
    std::string again = result->encode();
    auto back = Replay::decode(again, "again.ldreplay");
    if (!back.ok() || back->encode() != again || back->frames.size() != result->frames.size()) {
        std::abort();
    }
    return 0;
}
