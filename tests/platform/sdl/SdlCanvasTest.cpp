#include "platform/sdl/SdlCanvas.h"

#include <gtest/gtest.h>

#include "platform/render/Sprite.h"
#include "platform/scene/Layer.h"
#include "platform/scene/Scene.h"
#include "platform/sdl/OffscreenCanvas.h"
#include "tests/platform/render/Pictures.h"

namespace ld {
namespace {

using test::kBlue;
using test::kRed;
using test::solid;

// A frame whose triangles and pictures are those of the frame before is not drawn again;
// any change, a new picture in the same place included, is.
TEST(SdlCanvasTest, SkipsOnlyFramesThatAreTheOneBefore) {
    auto canvas = OffscreenCanvas::create();
    ASSERT_TRUE(canvas);
    canvas->canvas().setSkipUnchanged(true);
    RefPtr<Scene> scene = Scene::create();
    RefPtr<Sprite> sprite = Sprite::createWithTexture(solid(40, 40, kRed));
    sprite->setPosition(100, 100);
    scene->addChild(sprite.get());

    EXPECT_FALSE(canvas->drawScene(scene.get()).unchanged);
    EXPECT_TRUE(canvas->drawScene(scene.get()).unchanged);
    EXPECT_EQ(canvas->pixelAt(100, 380), kRed);

    sprite->setPosition(101, 100);
    EXPECT_FALSE(canvas->drawScene(scene.get()).unchanged);
    EXPECT_TRUE(canvas->drawScene(scene.get()).unchanged);
    sprite->setOpacity(128);
    EXPECT_FALSE(canvas->drawScene(scene.get()).unchanged);

    // The old picture goes before the new one is made, which may take its address.
    sprite->setOpacity(255);
    canvas->drawScene(scene.get());
    sprite->setTexture(RefPtr<Texture>());
    sprite->setTexture(solid(40, 40, kBlue));
    EXPECT_FALSE(canvas->drawScene(scene.get()).unchanged);
    EXPECT_EQ(canvas->pixelAt(100, 380), kBlue);

    canvas->canvas().invalidate();
    EXPECT_FALSE(canvas->drawScene(scene.get()).unchanged);
    sprite->setVisible(false);
    EXPECT_FALSE(canvas->drawScene(scene.get()).unchanged);
    EXPECT_TRUE(canvas->drawScene(scene.get()).unchanged);
}

TEST(SdlCanvasTest, DrawsEveryFrameUnlessAskedToSkip) {
    auto canvas = OffscreenCanvas::create();
    ASSERT_TRUE(canvas);
    RefPtr<Scene> scene = Scene::create();
    scene->addChild(LayerColor::create({10, 20, 30, 255}, 800, 480).get());
    EXPECT_FALSE(canvas->drawScene(scene.get()).unchanged);
    EXPECT_FALSE(canvas->drawScene(scene.get()).unchanged);
}

}  // namespace
}  // namespace ld
