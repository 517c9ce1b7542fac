#include "platform/core/Backtrace.h"

#include <execinfo.h>
#include <signal.h>

namespace ld {

int captureBacktrace(void** frames, int max) {
    return backtrace(frames, max);
}

void writeBacktrace(void* const* frames, int count, int fd) {
    backtrace_symbols_fd(frames, count, fd);
}

void useSignalStack(void* stack, size_t size) {
    stack_t alt{};
    alt.ss_sp = stack;
    alt.ss_size = size;
    sigaltstack(&alt, nullptr);
}

}  // namespace ld
