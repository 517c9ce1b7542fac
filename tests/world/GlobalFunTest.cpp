#include "world/GlobalFun.h"

#include <gtest/gtest.h>

#include <limits>

#include "platform/core/Clock.h"

namespace {

TEST(GlobalFunTest, BoxOverlapIncludesSharedEdgesAndCorners) {
    struct Case {
        EdgeBox a, b;
        bool overlap;
    };
    const Case cases[] = {
        {makeEdgeBox(0, 0, 10, 10), makeEdgeBox(10, 10, 20, 20), true},  // shared corner
        {makeEdgeBox(0, 0, 10, 10), makeEdgeBox(10, 0, 20, 10), true},   // shared edge
        {makeEdgeBox(0, 0, 10, 10), makeEdgeBox(10.5f, 0, 20, 10), false},
        {makeEdgeBox(0, 0, 10, 10), makeEdgeBox(0, 10.5f, 10, 20), false},
        {makeEdgeBox(0, 0, 10, 10), makeEdgeBox(-5, -5, -0.5f, 20), false},
        {makeEdgeBox(0, 0, 10, 10), makeEdgeBox(2, 2, 3, 3), true},    // inside
        {makeEdgeBox(0, 0, 10, 10), makeEdgeBox(-5, 4, 15, 6), true},  // crossing
    };
    for (const Case& c : cases) {
        EXPECT_EQ(GlobalFun::GetIsCollisionRect(c.a, c.b), c.overlap)
            << c.b.origin.x << "," << c.b.origin.y;
        EXPECT_EQ(GlobalFun::GetIsCollisionRect(c.b, c.a), c.overlap);
    }
}

TEST(GlobalFunTest, PointOnTheRightOrTopEdgeIsInside) {
    EdgeBox jumpArea = makeEdgeBox(20, 10, 130, 310);
    EXPECT_TRUE(GlobalFun::GetIsPointAndRectCollis(jumpArea, 130, 310));
    EXPECT_TRUE(GlobalFun::GetIsPointAndRectCollis(jumpArea, 20, 10));
    EXPECT_FALSE(GlobalFun::GetIsPointAndRectCollis(jumpArea, 131, 100));
    EXPECT_FALSE(GlobalFun::GetIsPointAndRectCollis(jumpArea, 50, 9));
}

TEST(GlobalFunTest, DateIsEightDigitsWithPaddedMonthAndDay) {
    ld::Clock::useVirtual(0);
    ld::Clock::setDate({2027, 1, 5});
    EXPECT_EQ(GlobalFun::GetCurrentDate(), "20270105");
    ld::Clock::setDate({2026, 12, 23});
    EXPECT_EQ(GlobalFun::GetCurrentDate(), "20261223");
    ld::Clock::useSystem();
}

TEST(GlobalFunTest, MillisecondsKeepFullPrecisionAndSplitRoundTrips) {
    ld::Clock::useVirtual(1'420'000'000'123);
    EXPECT_EQ(GlobalFun::GetmMillisecondNow(), 1'420'000'000'123);
    ld::Clock::useSystem();

    const int64_t values[] = {0,
                              1,
                              -1,
                              1'420'000'000'000,  // low half is negative as an int
                              (int64_t{1} << 31),
                              std::numeric_limits<int64_t>::max(),
                              std::numeric_limits<int64_t>::min()};
    for (int64_t v : values) {
        EXPECT_EQ(GlobalFun::MakeLonglong(GlobalFun::LoInt(v), GlobalFun::HiInt(v)), v) << v;
    }
    EXPECT_LT(GlobalFun::LoInt(1'420'000'000'000), 0);
    EXPECT_EQ(GlobalFun::HiInt(1'420'000'000'000), 330);
    EXPECT_EQ(GlobalFun::MakeLonglong(-1, 0), 0xFFFFFFFFLL);
}

}  // namespace
