/*
 * Checks how a button places its title pictures, stretches its background and reports touches. A
 * CustomButton wraps an inner ld::Button that holds the background, while the icon and the text
 * are separate sprites chosen by setTitleIcon(text id, icon id). The ids become file names padded
 * to five digits. The layout depends on both the size and the pictures, so it must come out right
 * whichever of the two is set last.
 */
#include "ui/CustomButton.h"

#include <gtest/gtest.h>

#include "platform/render/Scale9Sprite.h"
#include "tests/ui/UiFixture.h"

namespace {

using ld::Vec2;

class CustomButtonTest : public ld::test::UiFixture {
protected:
    static ld::Texture* picture(const char* name) {
        return ld::TextureCache::getInstance().getTextureForKey(name).get();
    }
};

TEST_F(CustomButtonTest, IconAndTextAreCentredAsAPair) {
    // The pictures get known widths, 40 for the icon and 70 for the text, so the pair is 110 wide.
    ld::test::UiFixture::addPicture("ui/icon/00040.png", 40, 40);
    ld::test::UiFixture::addPicture("ui/langImg/00070.png", 70, 30);
    auto b = Button0::create();
    ASSERT_TRUE(b);
    b->setSize(160, 76);
    b->setTitleIcon(70, 40);
    ASSERT_TRUE(b->getIcon() && b->getText());
    EXPECT_EQ(b->getIcon()->getAnchorPoint(), Vec2(0, 0.5f));
    EXPECT_EQ(b->getText()->getAnchorPoint(), Vec2(0, 0.5f));
    // The free width is 160 - 110 = 50, half of it on each side: the icon starts at 25 and the
    // text at 25 + 40 = 65. Both are anchored at their left middle, so y is half the height.
    EXPECT_EQ(b->getIcon()->getPosition(), Vec2(25, 38));
    EXPECT_EQ(b->getText()->getPosition(), Vec2(65, 38));
    // An odd remainder is cut, not rounded: (161 - 110) / 2 = 25.5 gives 25.
    b->setSize(161, 77);
    // The cut applies to x alone: half of the height 77 stays 38.5. No new setTitleIcon call is
    // needed after the resize.
    EXPECT_EQ(b->getIcon()->getPosition(), Vec2(25, 38.5f));
}

TEST_F(CustomButtonTest, ALoneIconOrTextSitsInTheMiddle) {
    for (bool icon : {true, false}) {
        auto b = Button3::create();
        ASSERT_TRUE(b);
        b->setSize(185, 76);
        // On a new button a negative id leaves that sprite null, and the other one is anchored at
        // its centre instead of its left edge.
        b->setTitleIcon(icon ? -1 : 12, icon ? 5 : -1);
        ld::Sprite* only = icon ? b->getIcon() : b->getText();
        ASSERT_NE(only, nullptr);
        EXPECT_EQ(icon ? b->getText() : b->getIcon(), nullptr);
        EXPECT_EQ(only->getAnchorPoint(), Vec2(0.5f, 0.5f));
        EXPECT_EQ(only->getPosition(), Vec2(92.5f, 38));
    }
}

TEST_F(CustomButtonTest, ANegativeIdKeepsThatPicture) {
    auto b = Button4::create();
    ASSERT_TRUE(b);
    b->setTitleIcon(12, 5);
    // The raw pointer is kept to show that the same sprite object survives, not an equal one built
    // again.
    ld::Sprite* text = b->getText();
    ASSERT_TRUE(text && b->getIcon());

    b->setTitleIcon(-1, 7);
    EXPECT_EQ(b->getText(), text);
    EXPECT_EQ(b->getText()->getTexture(), picture("ui/langImg/00012.png"));
    EXPECT_EQ(b->getIcon()->getTexture(), picture("ui/icon/00007.png"));

    ld::Sprite* icon = b->getIcon();
    b->setTitleIcon(34, -1);
    EXPECT_EQ(b->getIcon(), icon);
    EXPECT_EQ(b->getIcon()->getTexture(), picture("ui/icon/00007.png"));
    EXPECT_EQ(b->getText()->getTexture(), picture("ui/langImg/00034.png"));
    // Button picture, icon, text: the replaced ones are gone.
    EXPECT_EQ(b->getChildrenCount(), 3u);
}

TEST_F(CustomButtonTest, StylesStretchTheirPictureWithTheirInsets) {
    struct Case {
        ld::RefPtr<CustomButton> button;
        const char* file;
        ld::Rect insets;
    };
    // The insets belong to the picture of each style. Button6 is the one style here whose inset
    // also has a vertical part.
    const Case cases[] = {
        {Button0::create(), "ui/btn/btn_0.png", {25, 0, 10, 0}},
        {Button3::create(), "ui/btn/btn_3.png", {23, 0, 15, 0}},
        {Button4::create(), "ui/btn/btn_4.png", {20, 0, 20, 0}},
        {Button6::create(), "ui/btn/btn_6.png", {17, 15, 10, 20}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        ASSERT_TRUE(c.button);
        ld::Button* inner = c.button->getButton();
        EXPECT_TRUE(inner->isScale9Enabled());
        EXPECT_EQ(inner->getCapInsets(), c.insets);
        EXPECT_EQ(inner->getAnchorPoint(), Vec2(0, 0));
        // The cast also proves that the nine-slice renderer is in use; a plain sprite would give
        // null here.
        auto* normal = dynamic_cast<ld::Scale9Sprite*>(inner->getRendererNormal());
        ASSERT_NE(normal, nullptr);
        EXPECT_EQ(normal->getTexture(), picture(c.file));
        // The size must reach both nodes: the inner button draws the background, and the outer one
        // is what the callers measure.
        c.button->setSize(155, 62);
        EXPECT_EQ(inner->getContentSize(), ld::Size(155, 62));
        EXPECT_EQ(c.button->getContentSize(), ld::Size(155, 62));
    }
}

TEST_F(CustomButtonTest, TouchCallbackTellsButtonsApartByTag) {
    std::vector<std::pair<int, ld::TouchPhase>> heard;
    auto callback = [&heard](ld::Node* sender, ld::TouchPhase phase) {
        // The tags are set on the outer buttons, so the sender handed to the callback must carry
        // the outer tag although the background is an inner button.
        heard.emplace_back(sender->getTag(), phase);
    };
    auto left = Button0::create();
    auto right = Button0::create();
    left->setSize(100, 50);
    right->setSize(100, 50);
    left->setTag(1);
    right->setTag(2);
    left->setPosition(100, 100);
    right->setPosition(300, 100);
    left->addTouchEventListener(callback);
    right->addTouchEventListener(callback);
    scene->addChild(left.get());
    scene->addChild(right.get());
    // The point is 50 right of and 20 above the position of the right button, and well beyond the
    // left one, which is 100 wide and placed at x = 100.
    touchDown(0, 350, 120);
    touchUp(0, 350, 120);
    stepFrames(2);
    const std::vector<std::pair<int, ld::TouchPhase>> expected = {{2, ld::TouchPhase::Began},
                                                                  {2, ld::TouchPhase::Ended}};
    // The order counts too: Began comes before Ended, one of each, and nothing is heard from tag
    // 1.
    EXPECT_EQ(heard, expected);
    EXPECT_EQ(right->getTag(), 2);
}

TEST_F(CustomButtonTest, MissingPictureFailsTheBuild) {
    ld::TextureCache::getInstance().removeTextureForKey("ui/btn/btn_6.png");
    // The picture is looked up while the button is built, so a missing one makes create return
    // null instead of a button without a background.
    EXPECT_FALSE(Button6::create());
    EXPECT_TRUE(loggedAbout("ui/btn/btn_6.png"));
}

}  // namespace
