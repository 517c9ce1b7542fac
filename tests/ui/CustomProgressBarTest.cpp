/*
 * Checks a progress bar made of a stretched back and a fill sprite on top of it. Progress is shown
 * by narrowing the fill's texture rectangle, not by scaling the sprite. ProgressBar0 adds a
 * caption with the value and the maximum, and both limit a value that is too large.
 */
#include "ui/CustomProgressBar.h"

#include <gtest/gtest.h>

#include "tests/ui/UiFixture.h"

namespace {

class CustomProgressBarTest : public ld::test::UiFixture {
protected:
    static constexpr ld::Rect kBackRect{0, 0, 39, 28};
    // EXPECT_EQ takes this by reference, which needs a definition; since C++17 a constexpr static
    // member is implicitly inline and has one.
    static constexpr ld::Rect kBackInsets{15, 0, 9, 0};
};

TEST_F(CustomProgressBarTest, BarIsTheFillPlusSixWideAndTheBackHigh) {
    auto bar = CustomProgressBar::create("bar/back.png", kBackRect, kBackInsets, "bar/fill.png");
    ASSERT_TRUE(bar);
    // The fill picture is 100 wide, so 100 + 6 = 106; the height of 28 comes from the back. The
    // fill starts at x = 3, half of the extra 6, and is centred at 28 / 2 = 14.
    EXPECT_EQ(bar->getContentSize(), ld::Size(106, 28));
    EXPECT_EQ(bar->getCapInsets(), kBackInsets);
    ld::Sprite* fill = bar->getFill();
    EXPECT_EQ(fill->getAnchorPoint(), ld::Vec2(0, 0.5f));
    EXPECT_EQ(fill->getPosition(), ld::Vec2(3, 14));
    EXPECT_EQ(bar->getChildren().front().get(), fill);
}

TEST_F(CustomProgressBarTest, FillIsCutFromTheRightAndClamped) {
    auto bar = CustomProgressBar::create("bar/back.png", kBackRect, kBackInsets, "bar/fill.png");
    ASSERT_TRUE(bar);
    struct Case {
        int value, max;
        float width;
    };
    // The width is 100 * value / max, held between 0 and 100: 80 of 50 gives 100 and -5 gives 0.
    // One third is not rounded to whole pixels, and a maximum of 0 gives an empty bar instead of a
    // division by zero.
    const Case cases[] = {{25, 50, 50}, {50, 50, 100},      {80, 50, 100}, {0, 50, 0},
                          {-5, 50, 0},  {1, 3, 100.0f / 3}, {5, 0, 0}};
    // The bar is reused, so the width has to be worked out from the full picture and not from the
    // last cut: it goes from 50 back to 100.
    for (const Case& c : cases) {
        bar->setProgress(c.value, c.max);
        SCOPED_TRACE(testing::Message() << c.value << "/" << c.max);
        EXPECT_FLOAT_EQ(bar->getFill()->getTextureRect().size.width, c.width);
        EXPECT_EQ(bar->getFill()->getTextureRect().origin, ld::Vec2(0, 0));
        EXPECT_EQ(bar->getFill()->getTextureRect().size.height, 20);
    }
}

TEST_F(CustomProgressBarTest, CaptionShowsTheValueLimitedToMax) {
    auto bar = ProgressBar0::create("bar/back.png", kBackRect, kBackInsets, "bar/fill.png");
    ASSERT_TRUE(bar);
    // Before the first setProgress both numbers are 0.
    EXPECT_EQ(bar->getCaption()->getString(), "0/0");
    EXPECT_EQ(bar->getCaption()->getPosition(), ld::Vec2(53, 14));
    bar->setProgress(35, 50);
    EXPECT_EQ(bar->getCaption()->getString(), "35/50");
    EXPECT_FLOAT_EQ(bar->getFill()->getTextureRect().size.width, 70);
    // The caption is limited along with the fill: 80 of 50 reads 50/50.
    bar->setProgress(80, 50);
    EXPECT_EQ(bar->getCaption()->getString(), "50/50");
    EXPECT_FLOAT_EQ(bar->getFill()->getTextureRect().size.width, 100);
}

TEST_F(CustomProgressBarTest, MissingPicturesFailTheBuild) {
    // Either picture can stop the build, and the log names the one that is missing.
    EXPECT_FALSE(ProgressBar0::create("bar/back.png", kBackRect, kBackInsets, "bar/none.png"));
    EXPECT_TRUE(loggedAbout("bar/none.png"));
    EXPECT_FALSE(CustomProgressBar::create("bar/gone.png", kBackRect, kBackInsets, "bar/fill.png"));
    EXPECT_TRUE(loggedAbout("bar/gone.png"));
}

}  // namespace
