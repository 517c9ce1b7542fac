#pragma once

/// LD_ASSERT(expression): an invariant of the code, not a check of outside input (files,
/// saves and scripts get a message and go on). It stays on in every build, the players'
/// release included: the expressions are pointer and flag tests, cheap next to a frame, and
/// a broken invariant is better as a crash report naming its line than as a run that goes on
/// wrong. A failure names the file, the line and the expression and aborts, so that the
/// crash report (when installed) carries it with the backtrace.
#define LD_ASSERT(expression)                             \
    (static_cast<bool>(expression) ? static_cast<void>(0) \
                                   : ::ld::assertFailed(#expression, __FILE__, __LINE__))

namespace ld {

[[noreturn]] void assertFailed(const char* expression, const char* file, int line) noexcept;

}  // namespace ld
