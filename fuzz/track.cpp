// fuzz-links: ld_run
// The ghost's track reader: a refused file is named with what is wrong; an accepted one writes
// back to the same bytes.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "run/replay/Track.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view bytes(reinterpret_cast<const char*>(data), size);
    auto result = Track::decode(bytes, "fuzz.ldtrack");
    if (!result.ok()) {
        if (result.error().text().rfind("fuzz.ldtrack", 0) != 0) {
            std::abort();
        }
        return 0;
    }
    auto back = Track::decode(result->encode(), "again.ldtrack");
    if (!back.ok() || back->samples != result->samples) {
        std::abort();
    }
    return 0;
}
