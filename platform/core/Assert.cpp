#include "platform/core/Assert.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/core/CrashReport.h"
#include "platform/core/Log.h"

namespace ld {
namespace {

// __FILE__ is whatever path the compiler was given: absolute, or relative to the build
// folder under a compiler cache. The report names it from the source root.
const char* fromSourceRoot(const char* file) {
#ifdef LD_SOURCE_ROOT
    const size_t rootLength = std::strlen(LD_SOURCE_ROOT);
    if (std::strncmp(file, LD_SOURCE_ROOT, rootLength) == 0 && file[rootLength] == '/') {
        return file + rootLength + 1;
    }
#endif
    while (std::strncmp(file, "../", 3) == 0 || std::strncmp(file, "./", 2) == 0) {
        file += file[1] == '/' ? 2 : 3;
    }
    return file;
}

}  // namespace

void assertFailed(const char* expression, const char* file, int line) noexcept {
    const std::string message = "assertion failed: " + std::string(fromSourceRoot(file)) + ":" +
                                std::to_string(line) + ": " + expression;
    if (CrashReport::installed()) {
        // The report goes to the file, the log and standard error alike.
        CrashReport::setCause(message);
    } else {
        Log::error(message);
    }
    std::abort();
}

}  // namespace ld
