#include "platform/core/Clock.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace ld {
namespace {

class ClockTest : public ::testing::Test {
protected:
    void TearDown() override { Clock::useSystem(); }
};

TEST_F(ClockTest, VirtualClockStandsStillUntilAdvanced) {
    Clock::useVirtual(1'700'000'000'000);
    EXPECT_EQ(Clock::nowMillis(), 1'700'000'000'000);
    Clock::advance(31);
    EXPECT_EQ(Clock::nowMillis(), 1'700'000'000'031);
}

TEST_F(ClockTest, DateFollowsVirtualTimeUnlessFixed) {
    setenv("TZ", "UTC", 1);
    tzset();
    Clock::useVirtual(1'798'070'400'000);  // 2026-12-24 00:00 UTC
    EXPECT_EQ(Clock::today(), (Date{2026, 12, 24}));
    Clock::advance(-1);
    EXPECT_EQ(Clock::today(), (Date{2026, 12, 23}));
    Clock::setDate({2027, 2, 1});
    Clock::advance(86'400'000 * 3);
    EXPECT_EQ(Clock::today(), (Date{2027, 2, 1}));
}

TEST_F(ClockTest, SystemClockIsNearTheOperatingSystemsTime) {
    Clock::useSystem();
    int64_t now = Clock::nowMillis();
    EXPECT_NEAR(static_cast<double>(now), static_cast<double>(std::time(nullptr)) * 1000.0, 5000.0);
    Clock::advance(1'000'000);
    EXPECT_NEAR(static_cast<double>(Clock::nowMillis()), static_cast<double>(now), 5000.0);
}

}  // namespace
}  // namespace ld
