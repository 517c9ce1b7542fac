#include "platform/render/Sprite.h"

#include <gtest/gtest.h>

#include "platform/core/Log.h"
#include "platform/scene/Scene.h"
#include "platform/sdl/OffscreenCanvas.h"
#include "platform/sprite/SpriteFrame.h"
#include "platform/sprite/TextureCache.h"
#include "tests/platform/render/Pictures.h"

namespace ld {
namespace {

using test::kBlack;
using test::kBlue;
using test::kGreen;
using test::kRed;

class SpriteDraw : public ::testing::Test {
protected:
    void SetUp() override {
        canvas = OffscreenCanvas::create(800, 480);
        ASSERT_TRUE(canvas);
        scene = Scene::create();
    }
    // The colour drawn at a design point (y up).
    Color4B at(float x, float y) {
        canvas->drawScene(scene.get());
        return canvas->pixelAt(static_cast<int>(x), static_cast<int>(480 - y));
    }
    RefPtr<Sprite> place(RefPtr<Sprite> s, float x = 100, float y = 100) {
        s->setAnchorPoint({0, 0});
        s->setPosition(x, y);
        scene->addChild(s.get());
        return s;
    }

    std::unique_ptr<OffscreenCanvas> canvas;
    RefPtr<Scene> scene;
};

// The marked picture is 40 × 40: green top band, red left, blue right.
TEST_F(SpriteDraw, FlipsMirrorThePicture) {
    struct Case {
        bool flipX, flipY;
        Color4B leftLow, rightLow, topBand;
    };
    const Case cases[] = {
        {false, false, kRed, kBlue, kGreen},
        {true, false, kBlue, kRed, kGreen},
        {false, true, kRed, kBlue, kRed},  // the green band goes to the bottom
    };
    for (const Case& c : cases) {
        scene->removeAllChildren();
        auto s = place(Sprite::createWithTexture(test::marked(40, 40)));
        s->setFlippedX(c.flipX);
        s->setFlippedY(c.flipY);
        SCOPED_TRACE(testing::Message() << "flipX " << c.flipX << " flipY " << c.flipY);
        EXPECT_EQ(at(105, 115), c.leftLow);
        EXPECT_EQ(at(135, 115), c.rightLow);
        EXPECT_EQ(at(105, 137), c.topBand);
        if (c.flipY) {
            EXPECT_EQ(at(105, 103), kGreen);
        }
    }
}

TEST_F(SpriteDraw, AnchorScaleAndRotationPlaceThePicture) {
    auto s = Sprite::createWithTexture(test::solid(20, 10, kRed));
    s->setPosition(400, 240);  // centre anchor
    s->setScale(2);
    s->setRotation(90);  // clockwise: now 20 wide, 40 high
    scene->addChild(s.get());
    EXPECT_EQ(at(400, 258), kRed);
    EXPECT_EQ(at(409, 240), kRed);
    EXPECT_EQ(at(400, 262), kBlack);
    EXPECT_EQ(at(412, 240), kBlack);
    // Turned a quarter clockwise, the marked picture's green top band faces right.
    s->setTexture(test::marked(40, 40));
    s->setScale(1);
    EXPECT_EQ(at(415, 245), kGreen);
    EXPECT_EQ(at(390, 250), kRed);  // the left half is on top
    EXPECT_EQ(at(390, 230), kBlue);
}

TEST_F(SpriteDraw, ParentTransformAndOpacityReachTheChild) {
    auto parent = Node::create();
    parent->setPosition(300, 50);
    parent->setScale(0.5f);
    parent->setOpacity(128);
    scene->addChild(parent.get());
    auto s = Sprite::createWithTexture(test::solid(40, 40, test::kWhite));
    s->setAnchorPoint({0, 0});
    s->setPosition(100, 100);  // lands at (350, 100) with size 20
    s->setColor({255, 0, 0});
    parent->addChild(s.get());
    Color4B inside = at(360, 110);
    EXPECT_NEAR(inside.r, 128, 2);  // half-faded red over black
    EXPECT_EQ(inside.g, 0);
    EXPECT_EQ(at(375, 110), kBlack);
}

TEST_F(SpriteDraw, TextureRectShowsPartOfThePicture) {
    // Only the right half (blue) of the marked picture, below the green band.
    auto s = place(Sprite::createWithTexture(test::marked(40, 40), {20, 10, 20, 30}));
    EXPECT_EQ(s->getContentSize(), Size(20, 30));
    EXPECT_EQ(at(102, 102), kBlue);
    EXPECT_EQ(at(118, 128), kBlue);
    EXPECT_EQ(at(122, 110), kBlack);
    // Cut from the right as a progress bar does; a rectangle past the picture is cut to it.
    s->setTextureRect({0, 0, 60, 40});
    EXPECT_EQ(s->getContentSize(), Size(40, 40));
}

TEST_F(SpriteDraw, RotatedAtlasFrameShowsUpright) {
    // The marked 40 × 20 picture stored turned 90° clockwise at (10, 5) in a 50 × 60 atlas:
    // stored column sx, row sy holds picture pixel (sy - 5, 20 - 1 - (sx - 10)).
    auto picture = test::marked(40, 20);
    auto atlas = test::paint(50, 60, [&](int sx, int sy) {
        if (sx < 10 || sx >= 30 || sy < 5 || sy >= 45) {
            return kBlack;
        }
        return picture->pixelAt(sy - 5, 20 - 1 - (sx - 10));
    });
    auto frame = SpriteFrame::create(atlas, {10, 5, 40, 20}, true, {0, 0}, {40, 20});
    auto s = place(Sprite::createWithSpriteFrame(frame));
    EXPECT_EQ(s->getContentSize(), Size(40, 20));
    EXPECT_EQ(at(105, 105), kRed);
    EXPECT_EQ(at(135, 105), kBlue);
    EXPECT_EQ(at(120 - 5, 118), kGreen);
}

TEST_F(SpriteDraw, TrimmedFrameSitsAtItsOffset) {
    // A 10 × 10 picture trimmed out of a 40 × 40 one, 10 right of the centre.
    auto frame =
        SpriteFrame::create(test::solid(10, 10, kRed), {0, 0, 10, 10}, false, {10, 0}, {40, 40});
    auto s = place(Sprite::createWithSpriteFrame(frame));
    EXPECT_EQ(s->getContentSize(), Size(40, 40));
    EXPECT_EQ(at(130, 120), kRed);  // 100 + 15 + 10 .. +10
    EXPECT_EQ(at(120, 120), kBlack);
    s->setFlippedX(true);  // the offset mirrors with the picture
    EXPECT_EQ(at(110, 120), kRed);
    EXPECT_EQ(at(130, 120), kBlack);
}

TEST_F(SpriteDraw, ZOrderAndVisibility) {
    auto back = place(Sprite::createWithTexture(test::solid(40, 40, kRed)));
    auto front = place(Sprite::createWithTexture(test::solid(40, 40, kBlue)));
    EXPECT_EQ(at(120, 120), kBlue);
    back->setLocalZOrder(5);
    EXPECT_EQ(at(120, 120), kRed);
    // A child below zero goes under its parent, the others above.
    auto under = Sprite::createWithTexture(test::solid(40, 40, kGreen));
    under->setAnchorPoint({0, 0});
    back->addChild(under.get(), -1);
    EXPECT_EQ(at(120, 120), kRed);
    under->setLocalZOrder(1);
    EXPECT_EQ(at(120, 120), kGreen);
    back->setVisible(false);  // hides its subtree
    EXPECT_EQ(at(120, 120), kBlue);
}

TEST(SpriteCreate, MissingPictureFailsWithItsNameInTheLog) {
    std::string logged;
    auto old = Log::setSink([&](LogLevel, const std::string& m) { logged += m; });
    Log::setQuiet(true);
    EXPECT_FALSE(Sprite::create("nowhere/missing-picture.png"));
    Log::setQuiet(false);
    Log::setSink(old);
    EXPECT_NE(logged.find("nowhere/missing-picture.png"), std::string::npos);
}

}  // namespace
}  // namespace ld
