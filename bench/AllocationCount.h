#pragma once

// Counts the program's heap allocations: include it in exactly one file of a bench program,
// and read benchAllocations() around what is measured.

#include <execinfo.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <new>

inline std::atomic<long long> g_benchAllocations{0};
// While set, each allocation's call stack goes to standard error (finding where they come from).
inline std::atomic<bool> g_benchTraceAllocations{false};

inline void benchTraceAllocations(bool on) {
    g_benchTraceAllocations.store(on, std::memory_order_relaxed);
}

inline long long benchAllocations() {
    return g_benchAllocations.load(std::memory_order_relaxed);
}

// The replacements below pair malloc with free; GCC cannot see that through the inlining.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

void* operator new(std::size_t size) {
    g_benchAllocations.fetch_add(1, std::memory_order_relaxed);
    if (g_benchTraceAllocations.exchange(false, std::memory_order_relaxed)) {
        void* frames[24];
        int n = backtrace(frames, 24);
        write(2, "alloc\n", 6);
        backtrace_symbols_fd(frames, n, 2);
        g_benchTraceAllocations.store(true, std::memory_order_relaxed);
    }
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
