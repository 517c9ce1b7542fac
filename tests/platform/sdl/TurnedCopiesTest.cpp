#include "platform/sdl/TurnedCopies.h"

#include <gtest/gtest.h>

#include <cmath>

#include "platform/render/Sprite.h"
#include "platform/scene/Scene.h"
#include "platform/sdl/OffscreenCanvas.h"
#include "tests/platform/render/Pictures.h"

namespace ld {
namespace {

// A turned sprite is drawn from a turned copy from its second frame on (with SDL's software
// renderer); these check what reaches the screen across frames, moves and new turns.
class TurnedSprite : public ::testing::Test {
protected:
    void SetUp() override {
        canvas = OffscreenCanvas::create(800, 480);
        scene = Scene::create();
        sprite = Sprite::createWithTexture(test::marked(40, 40));
        sprite->setPosition(400, 240);
        sprite->setScale(1.5f);
        sprite->setOpacity(128);
        scene->addChild(sprite.get());
    }
    // The target pixel showing a point of the picture given from its centre (y up).
    Color4B shown(float lx, float ly) {
        float a = sprite->getRotation() * 3.14159265f / 180;
        float s = sprite->getScaleX();
        // Turned clockwise.
        float x = (lx * std::cos(a) + ly * std::sin(a)) * s + sprite->getPositionX();
        float y = (-lx * std::sin(a) + ly * std::cos(a)) * s + sprite->getPositionY();
        return canvas->pixelAt(static_cast<int>(std::floor(x)),
                               static_cast<int>(std::floor(480 - y)));
    }
    // The picture's three parts, faded by half over black, and black outside it.
    void expectPicture() {
        struct Case {
            float x, y;
            Color4B colour;
        };
        for (Case c : {Case{0, 15, {0, 128, 0, 255}}, Case{-10, -5, {128, 0, 0, 255}},
                       Case{10, -5, {0, 0, 128, 255}}, Case{0, 32, {0, 0, 0, 255}},
                       Case{-32, 0, {0, 0, 0, 255}}}) {
            SCOPED_TRACE(testing::Message() << "at " << c.x << ", " << c.y);
            Color4B got = shown(c.x, c.y);
            EXPECT_NEAR(got.r, c.colour.r, 4);
            EXPECT_NEAR(got.g, c.colour.g, 4);
            EXPECT_NEAR(got.b, c.colour.b, 4);
        }
    }

    std::unique_ptr<OffscreenCanvas> canvas;
    RefPtr<Scene> scene;
    RefPtr<Sprite> sprite;
};

TEST_F(TurnedSprite, SameOnEveryFrameAndWhereverItMoves) {
    sprite->setRotation(30);
    size_t submissions = 0;
    for (int frame = 0; frame < 3; ++frame) {
        SCOPED_TRACE(frame);
        SdlCanvas::FrameStats stats = canvas->drawScene(scene.get());
        expectPicture();
        submissions = frame == 0 ? stats.submissions : submissions;
        EXPECT_EQ(stats.submissions, submissions);
    }
    for (Vec2 to : {Vec2(407.25f, 243.5f), Vec2(120, 300), Vec2(650.5f, 90.75f)}) {
        SCOPED_TRACE(to.x);
        sprite->setPosition(to);
        canvas->drawScene(scene.get());
        expectPicture();
    }
}

TEST_F(TurnedSprite, TurningFadingAndTintingEveryFrameStaysRight) {
    // A new turn and fade every third frame: each is drawn as it is, then from a new copy,
    // and the copies run out of room many times.
    for (int frame = 0; frame < 600; ++frame) {
        SCOPED_TRACE(frame);
        sprite->setRotation(static_cast<float>(frame / 3) * 1.7f + 5);
        sprite->setOpacity(static_cast<uint8_t>(128 + frame / 3 % 2));
        canvas->drawScene(scene.get());
        expectPicture();
        if (HasFailure()) {
            break;
        }
    }
    sprite->setOpacity(255);
    sprite->setColor({255, 0, 0});
    canvas->drawScene(scene.get());
    canvas->drawScene(scene.get());
    EXPECT_NEAR(shown(-10, -5).r, 255, 4);
    EXPECT_NEAR(shown(10, -5).b, 0, 4);  // blue tinted red is black
}

TEST(TurnedCopies, AnAtlasNeighbourNeverBleedsIn) {
    // Red frame beside a green one in the same picture, turned and enlarged.
    auto atlas = test::paint(80, 40, [](int x, int) { return x < 40 ? test::kRed : test::kGreen; });
    auto canvas = OffscreenCanvas::create(800, 480);
    auto scene = Scene::create();
    auto s = Sprite::createWithTexture(atlas, {0, 0, 40, 40});
    s->setPosition(400, 240);
    s->setRotation(33);
    s->setScale(2.3f);
    scene->addChild(s.get());
    for (int frame = 0; frame < 2; ++frame) {
        canvas->drawScene(scene.get());
        int red = 0, green = 0;
        for (int y = 0; y < 480; ++y) {
            for (int x = 0; x < 800; ++x) {
                Color4B c = canvas->pixelAt(x, y);
                red += c.r > 0;
                green += c.g > 0;
            }
        }
        EXPECT_EQ(green, 0);
        EXPECT_NEAR(red, 40 * 40 * 2.3 * 2.3, 300);
    }
}

}  // namespace
}  // namespace ld
