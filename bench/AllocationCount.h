#pragma once

// Counts the program's heap allocations: include it in exactly one file of a bench program,
// and read benchAllocations() around what is measured.

#include <atomic>
#include <cstdlib>
#include <new>

inline std::atomic<long long> g_benchAllocations{0};

inline long long benchAllocations() {
    return g_benchAllocations.load(std::memory_order_relaxed);
}

// The replacements below pair malloc with free; GCC cannot see that through the inlining.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

void* operator new(std::size_t size) {
    g_benchAllocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size ? size : 1)) {
        return p;
    }
    throw std::bad_alloc();
}
void* operator new[](std::size_t size) {
    return operator new(size);
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete[](void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    std::free(p);
}
