#include "platform/core/Backtrace.h"

#include <unistd.h>

namespace ld {

// The browser's console shows the stack of a trap; the report says where to look.
int captureBacktrace(void**, int) {
    return 0;
}

void writeBacktrace(void* const*, int, int fd) {
    const char text[] = "(no backtrace in a browser: see its console)\n";
    (void)::write(fd, text, sizeof text - 1);
}

void useSignalStack(void*, size_t) {}

}  // namespace ld
