#include <array>
#include <cstddef>
#include <new>

#include "platform/core/Ref.h"

namespace ld {
namespace {

// Sizes are rounded up to 16 bytes; objects larger than the last class come from the heap.
constexpr std::size_t kGrain = 16;
constexpr std::size_t kClasses = 96;  // up to 1536 bytes

struct FreeBlock {
    FreeBlock* next;
};

// One list per thread: an object freed elsewhere than where it was made is simply kept there.
// The lists hold raw memory and need no destructor.
thread_local std::array<FreeBlock*, kClasses> t_free{};

std::size_t classOf(std::size_t size) {
    return (size + kGrain - 1) / kGrain;
}

// The sanitizers must see every object live and die, so under them the pool steps aside.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool kPooled = false;
#else
constexpr bool kPooled = true;
#endif

}  // namespace

void* Ref::operator new(std::size_t size) {
    std::size_t c = classOf(size);
    if (!kPooled || c >= kClasses) {
        return ::operator new(size);
    }
    if (FreeBlock* b = t_free[c]) {
        t_free[c] = b->next;
        return b;
    }
    return ::operator new(c* kGrain);
}

void Ref::operator delete(void* p, std::size_t size) noexcept {
    if (!p) {
        return;
    }
    std::size_t c = classOf(size);
    if (!kPooled || c >= kClasses) {
        ::operator delete(p);
        return;
    }
    auto* b = static_cast<FreeBlock*>(p);
    b->next = t_free[c];
    t_free[c] = b;
}

}  // namespace ld
