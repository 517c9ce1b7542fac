#pragma once

#include <cstddef>

namespace ld {

/// What a crash report can tell of the stack. The desktop has execinfo's; a browser keeps
/// its own and gives the report none.
int captureBacktrace(void** frames, int max);
void writeBacktrace(void* const* frames, int count, int fd);
/// Signal handlers run on `stack`: a stack overflow leaves no room on the usual one.
void useSignalStack(void* stack, size_t size);

}  // namespace ld
