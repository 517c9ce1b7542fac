#include "platform/core/Log.h"

#include <cstdio>
#include <utility>

namespace ld {
namespace {

Log::Sink& sink() {
    static Log::Sink s;
    return s;
}

bool g_quiet = false;

void write(LogLevel level, const std::string& message) {
    if (!g_quiet) {
        static const char* const kPrefix[] = {"", "warning: ", "error: "};
        std::fprintf(stderr, "%s%s\n", kPrefix[static_cast<int>(level)], message.c_str());
    }
    if (sink()) {
        sink()(level, message);
    }
}

}  // namespace

void Log::info(const std::string& message) {
    write(LogLevel::Info, message);
}

void Log::warning(const std::string& message) {
    write(LogLevel::Warning, message);
}

void Log::error(const std::string& message) {
    write(LogLevel::Error, message);
}

Log::Sink Log::setSink(Sink s) {
    return std::exchange(sink(), std::move(s));
}

void Log::setQuiet(bool quiet) {
    g_quiet = quiet;
}

}  // namespace ld
