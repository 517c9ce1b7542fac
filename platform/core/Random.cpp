#include "platform/core/Random.h"

namespace ld {
namespace {

constexpr uint64_t kMultiplier = 0x5DEECE66DULL;
constexpr uint64_t kIncrement = 0xB;
constexpr uint64_t kMask = (1ULL << 48) - 1;

// The unseeded state of lrand48.
uint64_t g_state = 0x1234ABCD330EULL;

}  // namespace

void Random::seed(int64_t seed) {
    g_state = ((static_cast<uint64_t>(seed) & 0xFFFFFFFFULL) << 16) | 0x330EULL;
}

int32_t Random::next() {
    g_state = (kMultiplier * g_state + kIncrement) & kMask;
    return static_cast<int32_t>(g_state >> 17);
}

uint64_t Random::state() {
    return g_state;
}

void Random::setState(uint64_t state) {
    g_state = state & kMask;
}

int32_t Random::below(int32_t bound) {
    return bound > 0 ? next() % bound : 0;
}

}  // namespace ld
