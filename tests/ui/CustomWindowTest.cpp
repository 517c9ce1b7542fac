/*
 * Checks the window base class and its three close-window styles: title, frame, decorations,
 * opening effect, stage hooks and removal. A style chooses the frame picture and where the title
 * and ornaments go; setWinSize then places them again. Joining the stage centres the window and
 * starts the pop effect if one was chosen, so the effect has to be set before addChild. dispose()
 * undoes this by taking the window out of its parent and stopping its actions.
 */
#include "ui/CustomWindow.h"

#include <gtest/gtest.h>

#include "tests/ui/UiFixture.h"
#include "ui/CustomCloseWindow.h"

namespace {

using ld::Vec2;

class CustomWindowTest : public ld::test::UiFixture {
protected:
    // Counts the sprites that use either of the two title pictures, so a title left over from an
    // earlier call is found even though getTitle() returns just the current one.
    static int titleCount(const ld::Node* window) {
        int n = 0;
        for (const auto& c : window->getChildren()) {
            auto* s = dynamic_cast<ld::Sprite*>(c.get());
            n += s &&
                 s->getTexture() ==
                     ld::TextureCache::getInstance().getTextureForKey("ui/langImg/00034.png").get();
            n += s &&
                 s->getTexture() ==
                     ld::TextureCache::getInstance().getTextureForKey("ui/langImg/00035.png").get();
        }
        return n;
    }
};

// A window that counts its stage hooks.
class HookWindow : public CustomWindow {
public:
    static ld::RefPtr<HookWindow> create() {
        // The RefPtr takes hold of the new window before init() runs, so a window whose init fails
        // is released on return.
        ld::RefPtr<HookWindow> w(new HookWindow());
        return w->init() ? w : nullptr;
    }
    // The base version has to run as well, or the window under test would not do its own work on
    // joining the stage.
    void onAddedToStage() override {
        CustomWindow::onAddedToStage();
        ++added;
    }
    void onRemovedFromStage() override {
        CustomWindow::onRemovedFromStage();
        ++removed;
    }
    int added = 0;
    int removed = 0;
};

TEST_F(CustomWindowTest, SetTiletTwiceKeepsOneTitleOnTopAtEachStylesPlace) {
    struct Case {
        const char* style;
        ld::RefPtr<CustomWindow> window;
        float fromTop;
    };
    // fromTop is the distance from the upper window edge to the top of the title. CloseWindow1
    // shares the 25 of the base class, while the other two styles have their own.
    Case cases[] = {
        {"CustomWindow", CustomWindow::create(), 25},
        {"CloseWindow0", CloseWindow0::create(), 15},
        {"CloseWindow1", CloseWindow1::create(), 25},
        {"CloseWindow2", CloseWindow2::create(), 18},
    };
    for (Case& c : cases) {
        SCOPED_TRACE(c.style);
        ASSERT_TRUE(c.window);
        c.window->setWinSize(320, 320);
        c.window->setTilet(34);
        c.window->setTilet(35);
        EXPECT_EQ(titleCount(c.window.get()), 1);
        ld::Sprite* title = c.window->getTitle();
        ASSERT_NE(title, nullptr);
        EXPECT_EQ(title->getTexture(),
                  ld::TextureCache::getInstance().getTextureForKey("ui/langImg/00035.png").get());
        // The last child is drawn on top, so the second title must also be added after the
        // decorations.
        EXPECT_EQ(c.window->getChildren().back().get(), title);
        EXPECT_EQ(title->getAnchorPoint(), Vec2(0.5f, 1));
        // The title is anchored at its top middle: x is half of the width, and for a distance of
        // 25 y is 320 - 25 = 295.
        EXPECT_EQ(title->getPosition(), Vec2(160, 320 - c.fromTop));
        // The title follows a resize.
        c.window->setWinSize(740, 425);
        EXPECT_EQ(title->getPosition(), Vec2(370, 425 - c.fromTop));
    }
}

TEST_F(CustomWindowTest, MissingTitlePictureDropsTheOldTitleAndNamesTheFile) {
    auto w = CloseWindow0::create();
    ASSERT_TRUE(w);
    // A valid title first, so that the failed second call has something to remove. A wrong id must
    // not leave the old title standing.
    w->setTilet(34);
    w->setTilet(99);
    EXPECT_EQ(w->getTitle(), nullptr);
    EXPECT_EQ(titleCount(w.get()), 0);
    EXPECT_TRUE(loggedAbout("ui/langImg/00099.png"));
}

TEST_F(CustomWindowTest, FramesUseTheirPictureRectangleAndInsets) {
    struct Case {
        ld::RefPtr<CustomWindow> window;
        const char* file;
        ld::Rect insets;
        ld::Size original;
    };
    // The first two styles share one frame picture with the same insets and differ in their
    // decorations. Changing that picture therefore affects both.
    const Case cases[] = {
        {CloseWindow0::create(), "ui/win/win_0.png", {22, 60, 30, 20}, {70, 103}},
        {CloseWindow1::create(), "ui/win/win_0.png", {22, 60, 30, 20}, {70, 103}},
        {CloseWindow2::create(), "ui/win/win_2.png", {18, 0, 12, 0}, {48, 336}},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(c.window);
        EXPECT_EQ(c.window->getTexture(),
                  ld::TextureCache::getInstance().getTextureForKey(c.file).get());
        EXPECT_EQ(c.window->getCapInsets(), c.insets);
        EXPECT_EQ(c.window->getOriginalSize(), c.original);
        EXPECT_EQ(c.window->getAnchorPoint(), Vec2(0.5f, 0.5f));
    }
}

TEST_F(CustomWindowTest, DecorationsFollowTheWindowSize) {
    auto w0 = CloseWindow0::create();
    auto w1 = CloseWindow1::create();
    auto w2 = CloseWindow2::create();
    ASSERT_TRUE(w0 && w1 && w2);
    // The casts are needed because all the elements of a braced list in a range-for must have one
    // type.
    for (CustomWindow* w :
         {static_cast<CustomWindow*>(w0.get()), static_cast<CustomWindow*>(w1.get()),
          static_cast<CustomWindow*>(w2.get())}) {
        w->setWinSize(300, 335);
    }
    // Style 0: two corner ornaments, the second mirrored.
    const auto& c0 = w0->getChildren();
    // Only the ornaments are counted, since no title has been set. The indexes below rely on the
    // order in which the style adds its children.
    ASSERT_EQ(c0.size(), 2u);
    EXPECT_EQ(c0[0]->getPosition(), Vec2(15, 335 - 48));
    // The right ornament is placed from the right edge, 300 - 62 = 238, so it moves with the width
    // while the left one stays at 15.
    EXPECT_EQ(c0[1]->getPosition(), Vec2(300 - 62, 335 - 48));
    EXPECT_FALSE(c0[0]->isFlippedX());
    EXPECT_TRUE(c0[1]->isFlippedX());
    // Style 1: the band's two halves meet at the top centre.
    const auto& c1 = w1->getChildren();
    ASSERT_EQ(c1.size(), 2u);
    EXPECT_EQ(c1[0]->getAnchorPoint(), Vec2(1, 1));
    EXPECT_EQ(c1[1]->getAnchorPoint(), Vec2(0, 1));
    EXPECT_TRUE(c1[1]->isFlippedX());
    // Half of the width, and 15 below the top: 335 - 15 = 320. One half is anchored at its right
    // edge and the other at its left, so the two touch at x = 150.
    EXPECT_EQ(c1[0]->getPosition(), Vec2(150, 320));
    EXPECT_EQ(c1[1]->getPosition(), Vec2(150, 320));
    // Style 2: the band stretches 70 px past the window.
    const auto& c2 = w2->getChildren();
    ASSERT_EQ(c2.size(), 5u);
    // 300 + 70 = 370. The band is centred on the window, so 35 stick out on each side.
    EXPECT_EQ(c2[0]->getContentSize(), ld::Size(370, 67));
    EXPECT_EQ(c2[0]->getPosition(), Vec2(150, 327));
    // The side ornaments are placed from the middle of the height: 335 / 2 = 167.5, plus 6 for
    // this pair and plus 18 for the next one.
    EXPECT_EQ(c2[1]->getPosition(), Vec2(45, 173.5f));
    EXPECT_EQ(c2[2]->getPosition(), Vec2(180, 173.5f));
    EXPECT_EQ(c2[3]->getPosition(), Vec2(40, 185.5f));
    EXPECT_EQ(c2[4]->getPosition(), Vec2(200, 185.5f));
    EXPECT_TRUE(c2[2]->isFlippedX() && c2[4]->isFlippedX());
    w2->setWinSize(740, 425);
    EXPECT_EQ(c2[0]->getContentSize(), ld::Size(810, 67));
    // The last ornament keeps its distances after the resize: 740 - 100 = 640 and 425 / 2 + 18 =
    // 230.5.
    EXPECT_EQ(c2[4]->getPosition(), Vec2(640, 230.5f));
}

TEST_F(CustomWindowTest, MissingFramePictureFailsTheBuild) {
    ld::TextureCache::getInstance().removeTextureForKey("ui/win/win_0.png");
    EXPECT_FALSE(CloseWindow0::create());
    // This style fails together with CloseWindow0 because both take their frame from win_0.png.
    EXPECT_FALSE(CloseWindow1::create());
    EXPECT_TRUE(loggedAbout("ui/win/win_0.png"));
}

TEST_F(CustomWindowTest, WinIdIsAlsoTheTag) {
    auto w = CustomWindow::create();
    w->setWinId(17);
    // One call sets both values, so a window can also be found by its tag among the children of a
    // layer.
    EXPECT_EQ(w->getWinId(), 17);
    EXPECT_EQ(w->getTag(), 17);
}

TEST_F(CustomWindowTest, PopEffectGrowsFromHalfWithAnOvershootInHalfASecond) {
    auto w = CloseWindow0::create();
    w->setWinSize(320, 320);
    w->setOpenEffect(CustomWindow::kOpenEffectPop);
    // This position is there to be overwritten: joining the stage moves the window to the centre
    // at (400, 240).
    w->setPosition(10, 10);
    scene->addChild(w.get());
    EXPECT_EQ(w->getPosition(), Vec2(400, 240));
    // The small scale is set at the moment of joining, before any frame has passed, so the window
    // is not seen at full size first.
    EXPECT_FLOAT_EQ(w->getScale(), 0.5f);
    // The overshoot lies between the start and the end of the effect, so the largest scale of all
    // the frames has to be recorded; the final value of 1 would not show it.
    float largest = 0;
    for (int i = 0; i < 20; ++i) {
        stepFrames(1);
        largest = std::max(largest, w->getScale());
    }
    EXPECT_GT(largest, 1.0f);
    EXPECT_FLOAT_EQ(w->getScale(), 1.0f);
    EXPECT_EQ(w->getNumberOfRunningActions(), 0u);

    // Without an effect the window is centred just the same but appears at full size with no
    // action running.
    auto still = CloseWindow0::create();
    scene->addChild(still.get());
    EXPECT_EQ(still->getPosition(), Vec2(400, 240));
    EXPECT_FLOAT_EQ(still->getScale(), 1.0f);
    EXPECT_EQ(still->getNumberOfRunningActions(), 0u);
}

TEST_F(CustomWindowTest, StageHooksRunOnceForEachJoinAndLeave) {
    auto w = HookWindow::create();
    auto other = ld::Node::create();
    scene->addChild(other.get());
    scene->addChild(w.get());
    EXPECT_EQ(w->added, 1);
    // Moved to another parent: leaves, then joins again.
    w->removeFromParent(false);
    // The RefPtr in the test keeps the window alive while it has no parent. The same object joins
    // again, so its counters go on: one leave and two joins.
    other->addChild(w.get());
    EXPECT_EQ(w->removed, 1);
    EXPECT_EQ(w->added, 2);
    w->dispose();
    // dispose() goes through the same leave hook as a plain removal, and the hook runs once.
    EXPECT_EQ(w->removed, 2);
    EXPECT_EQ(w->getParent(), nullptr);
}

TEST_F(CustomWindowTest, DisposeRemovesWithCleanUpAndIgnoresAnOrphan) {
    auto orphan = CustomWindow::create();
    // With no parent there is nothing to leave, and the call must simply return.
    orphan->dispose();
    EXPECT_EQ(orphan->getParent(), nullptr);

    auto w = CloseWindow0::create();
    w->setOpenEffect(CustomWindow::kOpenEffectPop);
    scene->addChild(w.get());
    // A running action is needed for the check below: a removal without clean-up would take the
    // window out of the scene but leave the action in place.
    ASSERT_EQ(w->getNumberOfRunningActions(), 1u);
    // The close handler is called directly with a null sender, so it must not depend on the button
    // that was tapped.
    w->closeBtnEvent(nullptr);
    EXPECT_EQ(w->getParent(), nullptr);
    EXPECT_EQ(scene->getChildrenCount(), 0u);
    EXPECT_EQ(w->getNumberOfRunningActions(), 0u);
    EXPECT_EQ(w->refCount(), 1);  // only this test holds it: the scene let it go
}

}  // namespace
