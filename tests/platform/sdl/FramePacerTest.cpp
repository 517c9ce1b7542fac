#include "platform/sdl/FramePacer.h"

#include <gtest/gtest.h>

#include <cmath>

namespace ld {
namespace {

constexpr double kInterval = 1.0 / 32;

// A fake clock: each frame's work takes `work` seconds, sleeping oversleeps by `late`.
struct FakeTime {
    double now = 100;
    double late = 0.0007;
    int sleeps = 0;
    double slept = 0;
    FramePacer pacer{[this] { return now; },
                     [this](double s) {
                         ++sleeps;
                         slept += s;
                         now += s + late;
                     }};
};

TEST(FramePacer, DeadlinesDoNotDriftWithOversleeping) {
    FakeTime t;
    double start = t.now + 0.004;  // the grid starts at the first wait
    for (int i = 0; i < 320; ++i) {
        t.now += 0.004;  // the frame's work
        t.pacer.wait(kInterval);
    }
    // 320 frames at 1/32 s: ten seconds, give or take one oversleep, not 320 of them.
    EXPECT_NEAR(t.now - start, 10.0, 0.002);
    // It slept every frame, for the time left rather than spinning.
    EXPECT_EQ(t.sleeps, 320);
    EXPECT_NEAR(t.slept / 320, kInterval - 0.004, 0.001);
}

TEST(FramePacer, ReturnsMeasuredTimeAndStartsAfreshAfterAStall) {
    FakeTime t;
    t.late = 0;
    EXPECT_NEAR(t.pacer.wait(kInterval), kInterval, 1e-9);
    EXPECT_NEAR(t.pacer.wait(kInterval), kInterval, 1e-9);
    t.now += 2.0;  // a message box held the game for two seconds
    EXPECT_NEAR(t.pacer.wait(kInterval), 0.25, 1e-9);  // capped
    // No burst of catch-up frames: the next one waits a whole interval again.
    int before = t.sleeps;
    double at = t.now;
    t.pacer.wait(kInterval);
    EXPECT_EQ(t.sleeps, before + 1);
    EXPECT_NEAR(t.now - at, kInterval, 1e-9);
}

TEST(FramePacer, ASlowFrameIsNotFollowedByAWait) {
    FakeTime t;
    t.late = 0;
    t.pacer.wait(kInterval);
    t.now += kInterval * 1.5;  // one slow frame
    int before = t.sleeps;
    t.pacer.wait(kInterval);
    EXPECT_EQ(t.sleeps, before);  // already late: no sleep
    t.pacer.wait(kInterval);      // and the grid is kept: the next wait is half an interval
    EXPECT_NEAR(t.slept, kInterval * 1.5, 1e-9);
}

}  // namespace
}  // namespace ld
