#include "run/autoplay/Sightings.h"

#include <gtest/gtest.h>

#include <array>

namespace ld::test {
namespace {

TEST(SightingsTest, CountsTheFramesAThingHasBeenInViewAndForgetsWhatLeftIt) {
    Sightings seen;
    int enemy = 0;
    int bomb = 0;
    for (int frame = 0; frame < 5; ++frame) {
        seen.nextFrame();
        EXPECT_EQ(seen.note(&enemy), frame);
    }
    // The bomb flies, bursts (a frame not looked at), and flies again from the pool.
    seen.nextFrame();
    EXPECT_EQ(seen.note(&bomb), 0);
    seen.nextFrame();
    EXPECT_EQ(seen.note(&bomb), 1);
    seen.nextFrame();
    seen.nextFrame();
    EXPECT_EQ(seen.note(&bomb), 0) << "a new flight is a new sight";
    EXPECT_EQ(seen.note(&enemy), 0) << "out of view two frames: forgotten too";

    seen.clear();
    seen.nextFrame();
    EXPECT_EQ(seen.note(&bomb), 0);
}

TEST(SightingsTest, ManyThingsAtOnceKeepTheirOwnCounts) {
    Sightings seen;
    std::array<int, 300> things{};
    for (int frame = 0; frame < 3; ++frame) {
        seen.nextFrame();
        for (const int& t : things) {
            ASSERT_EQ(seen.note(&t), frame);
        }
    }
}

}  // namespace
}  // namespace ld::test
