#pragma once

// Counts the program's heap allocations, C++'s and the C heap's (malloc, calloc, realloc: the
// libraries', SDL's and harfbuzz's too): include it in exactly one file of a bench program,
// and read benchAllocations() around what is measured. Under AddressSanitizer, which owns the
// C heap, only operator new is counted.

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

#if defined(__SANITIZE_ADDRESS__)
#define LD_BENCH_COUNT_C_HEAP 0
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define LD_BENCH_COUNT_C_HEAP 0
#endif
#endif
#ifndef LD_BENCH_COUNT_C_HEAP
#define LD_BENCH_COUNT_C_HEAP 1
#endif

inline void benchCountAllocation() {
    g_benchAllocations.fetch_add(1, std::memory_order_relaxed);
    // Cleared while tracing: backtrace() itself may allocate.
    if (g_benchTraceAllocations.exchange(false, std::memory_order_relaxed)) {
        void* frames[24];
        int n = backtrace(frames, 24);
        write(2, "alloc\n", 6);
        backtrace_symbols_fd(frames, n, 2);
        g_benchTraceAllocations.store(true, std::memory_order_relaxed);
    }
}

#if LD_BENCH_COUNT_C_HEAP
// glibc's own allocator under the replacements, so each call is counted once.
extern "C" void* __libc_malloc(std::size_t size);
extern "C" void* __libc_calloc(std::size_t n, std::size_t size);
extern "C" void* __libc_realloc(void* p, std::size_t size);

extern "C" void* malloc(std::size_t size) {
    benchCountAllocation();
    return __libc_malloc(size);
}
extern "C" void* calloc(std::size_t n, std::size_t size) {
    benchCountAllocation();
    return __libc_calloc(n, size);
}
extern "C" void* realloc(void* p, std::size_t size) {
    benchCountAllocation();
    return __libc_realloc(p, size);
}
#endif

// The replacements below pair malloc with free; GCC cannot see that through the inlining.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

void* operator new(std::size_t size) {
#if LD_BENCH_COUNT_C_HEAP
    if (void* p = malloc(size ? size : 1)) {
        return p;
    }
#else
    benchCountAllocation();
    if (void* p = std::malloc(size ? size : 1)) {
        return p;
    }
#endif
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
