#include <cstddef>
#include <cstdint>
#include <string>

#include "Promises.h"
#include "platform/core/Log.h"
#include "platform/files/ConfigFile.h"
#include "platform/sdl/WindowSettings.h"

namespace {

// Every line the reader logs names the file and a line it has.
std::string_view g_text;

void promiseNamedLine(ld::LogLevel, const std::string& message) {
    const std::string prefix = "fuzz.conf:";
    fuzz::promise(message.rfind(prefix, 0) == 0, "the log does not name the file: " + message);
    int line = std::atoi(message.c_str() + prefix.size());
    fuzz::promise(line >= 1 && line <= fuzz::lineCount(g_text), "no such line: " + message);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    ld::Log::setQuiet(true);
    ld::Log::setSink(promiseNamedLine);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using fuzz::promise;
    using W = ld::WindowSettings;
    if (size > ld::ConfigFile::kMaxBytes) {
        return -1;
    }
    g_text = fuzz::textOf(data, size);
    W settings = W::parse(g_text, "fuzz.conf");
    promise(
        settings.width >= W::kMinWidth && settings.width <= W::kMaxSide &&
            settings.height >= W::kMinHeight && settings.height <= W::kMaxSide,
        "a window of " + std::to_string(settings.width) + "x" + std::to_string(settings.height));
    std::string written = settings.text();
    g_text = written;
    promise(W::parse(written, "fuzz.conf") == settings, "read back differently: " + written);
    return 0;
}
