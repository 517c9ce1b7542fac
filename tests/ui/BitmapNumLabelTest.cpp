/*
 * Checks that a label draws its text as one sprite per character, with frames named after the font
 * and the character. The fixture sets a cell of 26 by 30 and the font golden before a test starts,
 * and shows() compares one child with the frame expected for a character. Children lie in text
 * order, so a slot number is also the character's index.
 */
#include "ui/BitmapNumLabel.h"

#include <gtest/gtest.h>

#include "tests/ui/UiFixture.h"

namespace {

class BitmapNumLabelTest : public ld::test::UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        label = BitmapNumLabel::create();
        label->setFontSize(26, 30);
        label->setFontName("golden");
    }
    bool shows(size_t slot, char c) const {
        auto* s = dynamic_cast<ld::Sprite*>(label->getChildren().at(slot).get());
        auto frame = ld::SpriteFrameCache::getInstance().getSpriteFrameByName(
            std::string("golden_") + c + ".png");
        return s && s->isFrameDisplayed(frame.get());
    }
    ld::RefPtr<BitmapNumLabel> label;
};

TEST_F(BitmapNumLabelTest, EightCharactersShowNineShowNothing) {
    // Eight characters is the longest text drawn: 8 cells of 26 make the width of 208, and the
    // sprite at index 3 sits at x = 78.
    label->setNumber("12345678");
    ASSERT_EQ(label->getChildrenCount(), 8u);
    for (size_t i = 0; i < 8; ++i) {
        EXPECT_TRUE(shows(i, static_cast<char>('1' + i))) << i;
        EXPECT_EQ(label->getChildren()[i]->getPosition(), ld::Vec2(26.0f * i, 0));
        EXPECT_EQ(label->getChildren()[i]->getAnchorPoint(), ld::Vec2(0, 0));
    }
    EXPECT_EQ(label->getContentSize(), ld::Size(208, 30));

    // Nine characters are not cut to eight. They also clear the eight sprites already there, which
    // is why the same label is reused.
    label->setNumber("123456789");
    EXPECT_EQ(label->getChildrenCount(), 0u);
}

TEST_F(BitmapNumLabelTest, ShorterNumberReplacesALongerOne) {
    label->setNumber("9999");
    label->setNumber("07");
    ASSERT_EQ(label->getChildrenCount(), 2u);
    EXPECT_TRUE(shows(0, '0'));
    EXPECT_TRUE(shows(1, '7'));
    EXPECT_EQ(label->getContentSize(), ld::Size(52, 30));
}

TEST_F(BitmapNumLabelTest, NoFontOrNoTextLeavesItEmpty) {
    auto bare = BitmapNumLabel::create();
    bare->setNumber("12");
    EXPECT_EQ(bare->getChildrenCount(), 0u);
    // The first number gives the empty text something to clear.
    label->setNumber("12");
    label->setNumber("");
    EXPECT_EQ(label->getChildrenCount(), 0u);
}

TEST_F(BitmapNumLabelTest, ACharacterWithoutAFrameIsNamedAndNothingBreaks) {
    // The + has no frame but still takes slot 0, so the 1 stays in slot 1.
    label->setNumber("+1");
    EXPECT_EQ(label->getChildrenCount(), 2u);
    EXPECT_TRUE(shows(1, '1'));
    EXPECT_TRUE(loggedAbout("golden_+.png"));
    auto unknown = BitmapNumLabel::create();
    unknown->setFontName("purple");
    unknown->setNumber("12");
    EXPECT_EQ(unknown->getChildrenCount(), 2u);
    EXPECT_TRUE(loggedAbout("purple_0.png"));
}

}  // namespace
