#include "app/DemoScene.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "platform/scene/Director.h"
#include "platform/sdl/OffscreenCanvas.h"
#include "platform/sprite/Texture.h"
#include "support/HeadlessFixture.h"
#include "support/TempDir.h"

namespace ld {
namespace {

constexpr Color4B kBackground{DemoScene::kBackground.r, DemoScene::kBackground.g,
                              DemoScene::kBackground.b, 255};

// The pixel of a design point on an 800 × 480 picture.
Color4B designPixel(const Texture& t, Vec2 p) {
    return t.pixelAt(static_cast<int>(p.x), static_cast<int>(480 - p.y));
}

TEST(DemoScreenshot, HeadlessRunWritesThePicture) {
    test::TempDir dir;
    auto png = dir.path() / "demo.png";
    std::string cmd = std::string(LD_GAME_PATH) + " --demo --headless --frames 8 --screenshot " +
                      png.string() + " 2>/dev/null";
    ASSERT_EQ(std::system(cmd.c_str()), 0);
    std::ifstream in(png, std::ios::binary);
    ASSERT_TRUE(in) << "no screenshot written";
    std::stringstream bytes;
    bytes << in.rdbuf();
    auto decoded = Texture::decode(bytes.str(), png.string());
    ASSERT_TRUE(decoded.ok()) << decoded.error().text();
    const Texture& shot = *decoded.value();
    ASSERT_EQ(shot.getPixelsWide(), 800);
    ASSERT_EQ(shot.getPixelsHigh(), 480);
    // The solid background colour layer, the marker sprite's corner and just outside it.
    EXPECT_EQ(designPixel(shot, {400, 120}), kBackground);
    Vec2 corner = DemoScene::kMarkerCorner;
    EXPECT_EQ(designPixel(shot, {corner.x + 1, corner.y + 1}), DemoScene::kMarker);
    EXPECT_EQ(designPixel(shot, {corner.x - 2, corner.y - 2}), kBackground);
    // Ground tiles fill the bottom rows somewhere.
    int ground = 0;
    for (int x = 0; x < 800; x += 8) {
        ground += designPixel(shot, {static_cast<float>(x), 10}) != kBackground;
    }
    EXPECT_GT(ground, 50);
}

class DemoLetterbox : public test::HeadlessFixture {};

TEST_F(DemoLetterbox, WindowOfAnotherShapeGetsBarsAndTheWholeDemo) {
    auto scene = DemoScene::create();
    Director::getInstance()->runWithScene(scene.get());
    // 1000 × 900: scale 1.25, the design area 1000 × 600 with 150-pixel bars above and below.
    auto canvas = OffscreenCanvas::create(1000, 900);
    ASSERT_TRUE(canvas);
    canvas->drawScene(Director::getInstance()->getRunningScene());
    EXPECT_EQ(canvas->pixelAt(500, 70), (Color4B{0, 0, 0, 255}));
    EXPECT_EQ(canvas->pixelAt(500, 830), (Color4B{0, 0, 0, 255}));
    EXPECT_EQ(canvas->pixelAt(500, 150 + 600 - 150), kBackground);  // design (400, 120)
    Vec2 corner = DemoScene::kMarkerCorner;
    int x = static_cast<int>(corner.x * 1.25f) + 2;
    int y = 150 + static_cast<int>((480 - corner.y) * 1.25f) - 2;
    EXPECT_EQ(canvas->pixelAt(x, y), DemoScene::kMarker);
}

}  // namespace
}  // namespace ld
