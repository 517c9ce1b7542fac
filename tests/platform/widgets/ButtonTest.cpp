/*
 * Feeds touches to buttons through the frame loop and checks which button hears which phase and
 * which of its pictures is visible. The fixture puts three plain pictures in the shared texture
 * cache and starts an empty scene; a listener on each button appends the button's tag and the
 * phase to one list. Tests step a frame after sending a touch and only then look at the result.
 * Comparing the whole list checks the order between buttons as well as the phases.
 */
#include "platform/widgets/Button.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/event/EventDispatcher.h"
#include "platform/render/Scale9Sprite.h"
#include "platform/scene/Director.h"
#include "platform/sprite/TextureCache.h"
#include "support/HeadlessFixture.h"
#include "tests/platform/render/Pictures.h"

namespace ld {
namespace {

struct Heard {
    int tag;
    TouchPhase phase;
    bool operator==(const Heard&) const = default;
};

// Buttons on a running scene, driven by touches through the frame loop. The pictures are
// 100 × 40 ("btn-up.png", "btn-down.png", "btn-off.png").
class ButtonTouch : public test::HeadlessFixture {
protected:
    void SetUp() override {
        HeadlessFixture::SetUp();
        auto& cache = TextureCache::getInstance();
        cache.addTexture("btn-up.png", test::solid(100, 40, test::kRed));
        cache.addTexture("btn-down.png", test::solid(100, 40, test::kBlue));
        cache.addTexture("btn-off.png", test::solid(100, 40, test::kGreen));
        scene = runEmptyScene();
    }
    void TearDown() override {
        HeadlessFixture::TearDown();
        auto& cache = TextureCache::getInstance();
        // The cache outlives the test, so the names are taken out again and later tests do not
        // find these pictures.
        for (const char* n : {"btn-up.png", "btn-down.png", "btn-off.png"}) {
            cache.removeTextureForKey(n);
        }
    }
    RefPtr<Button> add(int tag, float x, float y) {
        auto b = Button::create("btn-up.png", "btn-down.png", "btn-off.png");
        b->setTag(tag);
        b->setPosition(x, y);
        b->addTouchEventListener([this](Node* sender, TouchPhase phase) {
            heard.push_back({sender->getTag(), phase});
        });
        scene->addChild(b.get());
        return b;
    }
    void tap(float x, float y, float upX, float upY) {
        // Press and lift fall in separate frames with no move sent between them, so the lift point
        // alone decides between Ended and Cancelled.
        touchDown(0, x, y);
        stepFrames(1);
        touchUp(0, upX, upY);
        stepFrames(1);
    }

    Scene* scene = nullptr;
    std::vector<Heard> heard;
};

TEST_F(ButtonTouch, EndedOnTheButtonOrCancelledOffIt) {
    add(1, 400, 240);  // covers 350..450 × 220..260
    tap(420, 250, 430, 230);
    EXPECT_EQ(heard, (std::vector<Heard>{{1, TouchPhase::Began}, {1, TouchPhase::Ended}}));
    heard.clear();
    tap(420, 250, 460, 250);  // lifted just past the right edge
    EXPECT_EQ(heard, (std::vector<Heard>{{1, TouchPhase::Began}, {1, TouchPhase::Cancelled}}));
    heard.clear();
    tap(340, 240, 400, 240);  // began beside it: never claimed
    EXPECT_TRUE(heard.empty());
}

TEST_F(ButtonTouch, TheTopButtonSwallowsTheTouch) {
    add(1, 400, 240);
    auto top = add(2, 420, 240);
    // A listener after the scene graph hears only touches no button claimed.
    int behind = 0;
    auto l = EventListenerTouchOneByOne::create();
    // Counts the touch and returns false, which leaves it unclaimed.
    l->onTouchBegan = [&](const Touch&) {
        ++behind;
        return false;
    };
    Director::getInstance()->getEventDispatcher()->addEventListenerWithFixedPriority(l.get(), 1);

    tap(410, 240, 410, 240);  // both cover it; 2 was added last, so it is on top
    EXPECT_EQ(heard, (std::vector<Heard>{{2, TouchPhase::Began}, {2, TouchPhase::Ended}}));
    EXPECT_EQ(behind, 0);
    heard.clear();
    top->setLocalZOrder(-1);  // now under button 1
    tap(410, 240, 410, 240);
    EXPECT_EQ(heard, (std::vector<Heard>{{1, TouchPhase::Began}, {1, TouchPhase::Ended}}));
    heard.clear();
    top->setSwallowTouches(false);
    top->setLocalZOrder(5);
    tap(410, 240, 410, 240);  // 2 claims without swallowing: 1 hears it too
    EXPECT_EQ(heard, (std::vector<Heard>{{2, TouchPhase::Began},
                                         {1, TouchPhase::Began},
                                         {2, TouchPhase::Ended},
                                         {1, TouchPhase::Ended}}));
    heard.clear();
    // This point is off both buttons. The count going from 0 to 1 here shows that no earlier tap
    // got past them, the one above included, where button 1 still swallowed it.
    tap(100, 100, 100, 100);
    EXPECT_TRUE(heard.empty());
    EXPECT_EQ(behind, 1);
}

TEST_F(ButtonTouch, PressZoomFollowsTheFinger) {
    auto b = add(1, 400, 240);
    b->setPressedActionEnabled(true);
    touchDown(0, 400, 240);
    stepFrames(1);
    EXPECT_TRUE(b->isHighlighted());
    EXPECT_TRUE(b->getRendererPressed()->isVisible());
    EXPECT_FALSE(b->getRendererNormal()->isVisible());
    EXPECT_FLOAT_EQ(b->getRendererPressed()->getScale(), 1 + Button::kDefaultZoomScale);
    EXPECT_FLOAT_EQ(b->getScale(), 1);  // the touch area does not grow
    // 600 is past the right edge at 450. The button drops its highlight but keeps the touch, so
    // coming back to 410 lights it again and the lift there counts as Ended.
    touchMove(0, 600, 240);
    stepFrames(1);
    EXPECT_FALSE(b->isHighlighted());
    EXPECT_TRUE(b->getRendererNormal()->isVisible());
    EXPECT_FLOAT_EQ(b->getRendererNormal()->getScale(), 1);
    touchMove(0, 410, 245);
    stepFrames(1);
    EXPECT_TRUE(b->isHighlighted());
    touchUp(0, 410, 245);
    stepFrames(1);
    EXPECT_FALSE(b->isHighlighted());
    EXPECT_FLOAT_EQ(b->getRendererNormal()->getScale(), 1);
    EXPECT_EQ(heard.back(), (Heard{1, TouchPhase::Ended}));
}

TEST_F(ButtonTouch, DisabledOrHiddenButtonsLetTouchesThrough) {
    add(1, 400, 240);
    // Same place as button 1 and added later, so it would take the touch if it were enabled.
    auto top = add(2, 400, 240);
    top->setEnabled(false);
    EXPECT_TRUE(top->getRendererDisabled()->isVisible());
    tap(400, 240, 400, 240);
    EXPECT_EQ(heard, (std::vector<Heard>{{1, TouchPhase::Began}, {1, TouchPhase::Ended}}));
    heard.clear();
    top->setEnabled(true);
    auto holder = Node::create();
    // Order 10 puts the holder above button 1, so only its being hidden can let the touch through.
    scene->addChild(holder.get(), 10);
    // The top pointer keeps the button alive while it has no parent.
    top->removeFromParent(false);
    holder->addChild(top.get());
    holder->setVisible(false);  // a hidden parent hides it from touches too
    tap(400, 240, 400, 240);
    EXPECT_EQ(heard[0], (Heard{1, TouchPhase::Began}));
}

TEST_F(ButtonTouch, NineSliceStretchesThePicturesToTheSize) {
    auto b = add(1, 400, 240);
    b->setScale9Enabled(true);
    // The middle part is 60 by 20, which leaves borders of 20 at the left and right and 10 at the
    // top and bottom of the 100 by 40 picture.
    b->setCapInsets({20, 10, 60, 20});
    b->setContentSize({300, 80});
    auto* normal = dynamic_cast<Scale9Sprite*>(b->getRendererNormal());
    ASSERT_TRUE(normal);
    EXPECT_EQ(normal->getContentSize(), Size(300, 80));
    EXPECT_EQ(normal->getCapInsets(), Rect(20, 10, 60, 20));
    // At 300 by 80 the button covers 250..550 × 200..280, which holds this point; the picture's
    // own 350..450 × 220..260 does not.
    tap(540, 270, 540, 270);  // inside the bigger area only
    EXPECT_EQ(heard.back(), (Heard{1, TouchPhase::Ended}));
}

// A button whose pictures are frames of one texture acts as one made of files.
TEST_F(ButtonTouch, PicturesFromFramesOfOneTexture) {
    // The left half is red and the right half blue, one 100 by 40 frame for each state.
    auto sheet =
        test::paint(200, 40, [](int x, int) { return x < 100 ? test::kRed : test::kBlue; });
    auto b = Button::create();
    // Loading without a normal frame reports failure, and the same button can still be loaded
    // afterwards.
    ASSERT_FALSE(b->loadTextureFrames(nullptr));
    ASSERT_TRUE(
        b->loadTextureFrames(SpriteFrame::create(sheet, {0, 0, 100, 40}, false, {}, {100, 40}),
                             SpriteFrame::create(sheet, {100, 0, 100, 40}, false, {}, {100, 40})));
    b->setTag(3);
    b->setPosition(400, 240);
    b->addTouchEventListener([this](Node* sender, TouchPhase phase) {
        heard.push_back({sender->getTag(), phase});
    });
    scene->addChild(b.get());
    // The size comes from the frame; the texture itself is 200 wide.
    EXPECT_EQ(b->getContentSize(), Size(100, 40));
    touchDown(0, 440, 250);
    stepFrames(1);
    EXPECT_TRUE(b->getRendererPressed()->isVisible());
    EXPECT_FALSE(b->getRendererNormal()->isVisible());
    touchUp(0, 440, 250);
    stepFrames(1);
    EXPECT_TRUE(b->getRendererNormal()->isVisible());
    EXPECT_EQ(heard.back(), (Heard{3, TouchPhase::Ended}));
}

TEST_F(ButtonTouch, MissingPictureGivesNoButton) {
    // No picture is registered under this name, so create gives null instead of a button without a
    // picture.
    EXPECT_FALSE(Button::create("no-such-button.png"));
}

}  // namespace
}  // namespace ld
