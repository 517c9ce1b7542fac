#pragma once

#include <cstdint>

namespace ld {

/// The game's one pseudo-random generator: the 48-bit linear congruential recurrence of
/// lrand48/srand48, so a seed gives the same sequence on every platform.
class Random {
public:
    /// Seeds like srand48: the seed's low 32 bits become the high bits, 0x330E the low 16.
    static void seed(int64_t seed);
    /// A non-negative draw in [0, 2^31), like lrand48.
    [[nodiscard]] static int32_t next();
    /// A draw in [0, bound) for bound > 0; 0 otherwise.
    [[nodiscard]] static int32_t below(int32_t bound);
    /// The generator's whole state, so a replay can start it where a recorded run found it.
    [[nodiscard]] static uint64_t state();
    static void setState(uint64_t state);
};

}  // namespace ld
