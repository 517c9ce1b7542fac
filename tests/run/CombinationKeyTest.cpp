/*
 * Checks a set of pressed keys held as bits: a press takes a single key value or nothing, a
 * release clears just its own bits, and a static pointer follows the object's life.
 */
#include "run/CombinationKey.h"

#include <gtest/gtest.h>

namespace {

TEST(CombinationKeyTest, OnlyTheSixKeyValuesAreKeys) {
    struct Case {
        uint32_t pressed;
        uint32_t state;
    };
    const Case cases[] = {{1, 1}, {2, 2}, {4, 4},  {8, 8},  {16, 16},        {32, 32},
                          {0, 0}, {3, 0}, {17, 0}, {64, 0}, {0x80000000u, 0}};
    for (const Case& c : cases) {
        CombinationKey keys;
        keys.keyPressed(c.pressed);
        EXPECT_EQ(keys.getKeyState(), c.state) << c.pressed;
    }
}

TEST(CombinationKeyTest, ReleasingClearsOnlyTheGivenBits) {
    CombinationKey keys;
    EXPECT_EQ(CombinationKey::DefaultCombinationKey, &keys);
    keys.keyPressed(kKeyJump);
    keys.keyPressed(kKeyAttack);
    keys.keyPressed(kKeyDaoDan);
    // One held bit of the mask is enough: 4 was never pressed, yet jump alone makes this true,
    // while 4 | 8 finds nothing.
    EXPECT_TRUE(keys.isKeyDown(kKeyJump | 4));
    EXPECT_FALSE(keys.isKeyDown(4 | 8));
    keys.keyRelease(kKeyJump);
    EXPECT_EQ(keys.removeKey(kKeyAttack), static_cast<uint32_t>(kKeyDaoDan));
    EXPECT_FALSE(keys.isKeyDown(kKeyJump | kKeyAttack));
}

TEST(CombinationKeyTest, TheClassPointerGoesWithTheKeys) {
    { CombinationKey keys; }
    EXPECT_EQ(CombinationKey::DefaultCombinationKey, nullptr);
}

}  // namespace
