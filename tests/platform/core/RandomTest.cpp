#include "platform/core/Random.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace ld {
namespace {

TEST(RandomTest, MatchesTheCLibraryForSeveralSeeds) {
    for (long seed : {0L, 1L, 12345L, -7L, 0x7FFFFFFFL, 0x123456789L}) {
        srand48(seed);
        Random::seed(seed);
        for (int i = 0; i < 1000; ++i) {
            ASSERT_EQ(Random::next(), lrand48()) << "seed " << seed << " draw " << i;
        }
    }
}

TEST(RandomTest, DrawsStayNonNegativeAndBelowTheBound) {
    Random::seed(99);
    for (int i = 0; i < 10000; ++i) {
        int32_t v = Random::below(7);
        ASSERT_GE(v, 0);
        ASSERT_LT(v, 7);
    }
    EXPECT_EQ(Random::below(0), 0);
}

}  // namespace
}  // namespace ld
