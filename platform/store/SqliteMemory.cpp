#include "platform/store/SqliteMemory.h"

#include <sqlite3.h>

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <cstdlib>
#include <mutex>

namespace ld {
namespace {

// Blocks of 2^k bytes, k from 4 to 20, each with its size in front; larger ones come from the
// C heap each time (SQLite asks for those only when it opens a file or grows its cache).
constexpr int kSmallest = 4;
constexpr int kLargest = 20;
constexpr std::size_t kHeader = 16;  // keeps the block 16-byte aligned

struct FreeBlock {
    FreeBlock* next;
};

std::mutex g_lock;
std::array<FreeBlock*, kLargest + 1> g_free{};

int classOf(int size) {
    int k = std::bit_width(static_cast<unsigned>(size > 0 ? size - 1 : 0));
    return k < kSmallest ? kSmallest : k;
}

void* blockMalloc(int size) {
    int k = classOf(size);
    if (k <= kLargest) {
        std::lock_guard<std::mutex> held(g_lock);
        if (FreeBlock* b = g_free[k]) {
            g_free[k] = b->next;
            return b;
        }
    }
    std::size_t bytes = k <= kLargest ? std::size_t{1} << k : static_cast<std::size_t>(size);
    auto* raw = static_cast<unsigned char*>(std::malloc(kHeader + bytes));
    if (!raw) {
        return nullptr;
    }
    *reinterpret_cast<std::size_t*>(raw) = bytes;
    return raw + kHeader;
}

std::size_t blockBytes(void* p) {
    return *reinterpret_cast<std::size_t*>(static_cast<unsigned char*>(p) - kHeader);
}

void blockFree(void* p) {
    if (!p) {
        return;
    }
    std::size_t bytes = blockBytes(p);
    if (bytes <= (std::size_t{1} << kLargest) && std::has_single_bit(bytes)) {
        int k = std::bit_width(bytes) - 1;
        if (k >= kSmallest) {
            std::lock_guard<std::mutex> held(g_lock);
            auto* b = static_cast<FreeBlock*>(p);
            b->next = g_free[k];
            g_free[k] = b;
            return;
        }
    }
    std::free(static_cast<unsigned char*>(p) - kHeader);
}

int blockSize(void* p) {
    return p ? static_cast<int>(blockBytes(p)) : 0;
}

void* blockRealloc(void* p, int size) {
    if (!p) {
        return blockMalloc(size);
    }
    std::size_t had = blockBytes(p);
    if (static_cast<std::size_t>(size) <= had) {
        return p;
    }
    void* grown = blockMalloc(size);
    if (grown) {
        std::copy_n(static_cast<unsigned char*>(p), had, static_cast<unsigned char*>(grown));
        blockFree(p);
    }
    return grown;
}

int blockRoundup(int size) {
    int k = classOf(size);
    return k <= kLargest ? 1 << k : size;
}

int blockInit(void*) {
    return SQLITE_OK;
}

void blockShutdown(void*) {}

}  // namespace

bool useRecyclingSqliteMemory() {
#if defined(__SANITIZE_ADDRESS__)
    return false;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
    return false;
#endif
#endif
    static const bool used = [] {
        static const sqlite3_mem_methods methods{blockMalloc,  blockFree, blockRealloc,  blockSize,
                                                 blockRoundup, blockInit, blockShutdown, nullptr};
        // Refused (SQLITE_MISUSE) once SQLite has started: it then keeps its own allocator.
        return sqlite3_config(SQLITE_CONFIG_MALLOC, &methods) == SQLITE_OK;
    }();
    return used;
}

}  // namespace ld
