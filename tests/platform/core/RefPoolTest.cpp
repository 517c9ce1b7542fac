#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "platform/core/Ref.h"

namespace ld {
namespace {

// Objects of several sizes, each filled with a pattern of its own.
template <size_t N>
class Blob : public Ref {
public:
    explicit Blob(uint8_t seed) {
        for (size_t i = 0; i < N; ++i) {
            bytes[i] = static_cast<uint8_t>(seed + i);
        }
    }
    [[nodiscard]] bool intact(uint8_t seed) const {
        for (size_t i = 0; i < N; ++i) {
            if (bytes[i] != static_cast<uint8_t>(seed + i)) {
                return false;
            }
        }
        return true;
    }
    uint8_t bytes[N];
};

struct Held {
    RefPtr<Ref> ref;
    uint8_t seed;
    int size;
};

bool intact(const Held& h) {
    switch (h.size) {
        case 8:
            return static_cast<Blob<8>*>(h.ref.get())->intact(h.seed);
        case 200:
            return static_cast<Blob<200>*>(h.ref.get())->intact(h.seed);
        case 1000:
            return static_cast<Blob<1000>*>(h.ref.get())->intact(h.seed);
        default:
            return static_cast<Blob<4000>*>(h.ref.get())->intact(h.seed);
    }
}

RefPtr<Ref> make(int size, uint8_t seed) {
    switch (size) {
        case 8:
            return RefPtr<Ref>(new Blob<8>(seed));
        case 200:
            return RefPtr<Ref>(new Blob<200>(seed));
        case 1000:
            return RefPtr<Ref>(new Blob<1000>(seed));
        default:
            return RefPtr<Ref>(new Blob<4000>(seed));
    }
}

TEST(RefPoolTest, RecycledMemoryNeverOverlapsALiveObject) {
    // Made and dropped in waves, as a run makes and drops its effects: every object alive
    // keeps its own bytes, whatever was freed and made again around it.
    const int sizes[] = {8, 200, 1000, 4000};
    std::vector<Held> alive;
    uint8_t seed = 1;
    for (int wave = 0; wave < 50; ++wave) {
        for (int i = 0; i < 40; ++i) {
            int size = sizes[(wave + i) % 4];
            alive.push_back({make(size, seed), seed, size});
            ++seed;
        }
        // Drop every other one, oldest first.
        std::vector<Held> kept;
        for (size_t i = 0; i < alive.size(); ++i) {
            if (i % 2 == 0) {
                kept.push_back(alive[i]);
            }
        }
        alive.swap(kept);
        for (const Held& h : alive) {
            ASSERT_TRUE(intact(h)) << "wave " << wave << ", object of " << h.size << " bytes";
        }
    }
}

}  // namespace
}  // namespace ld
