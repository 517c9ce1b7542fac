#include "platform/sdl/SdlCanvas.h"

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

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

// The shade behind a window is darkened in place, byte for byte what SDL's software renderer
// blends: every opacity's rounding, the alpha channel, rectangles off the pixel grid and
// partly outside the clip or the surface.
TEST(SdlCanvasTest, DarkensExactlyAsSdlBlendsBlack) {
    struct Case {
        Uint32 format;
        Rect rect;
        Rect clip;
        uint8_t alpha;
    };
    const Case cases[] = {
        {SDL_PIXELFORMAT_ARGB8888, {0, 0, 96, 64}, {0, 0, 96, 64}, 200},
        {SDL_PIXELFORMAT_RGB888, {0, 0, 96, 64}, {0, 0, 96, 64}, 200},
        {SDL_PIXELFORMAT_ARGB8888, {3.7f, 2.2f, 50.6f, 40.9f}, {0, 0, 96, 64}, 1},
        {SDL_PIXELFORMAT_ARGB8888, {-10, 5, 200, 20}, {8, 0, 70, 60}, 128},
        {SDL_PIXELFORMAT_RGB888, {10, 50, 100, 100}, {0, 0, 96, 64}, 254},
        {SDL_PIXELFORMAT_ARGB8888, {20, 20, 0.4f, 0.4f}, {0, 0, 96, 64}, 77},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << SDL_GetPixelFormatName(c.format) << " alpha "
                                        << int(c.alpha) << " at " << c.rect.origin.x);
        SDL_Surface* ours = SDL_CreateRGBSurfaceWithFormat(0, 96, 64, 32, c.format);
        SDL_Surface* sdls = SDL_CreateRGBSurfaceWithFormat(0, 96, 64, 32, c.format);
        ASSERT_TRUE(ours && sdls);
        // Every byte value in every channel, translucent pixels among them.
        uint32_t seed = 12345;
        for (int y = 0; y < 64; ++y) {
            auto* a =
                reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(ours->pixels) + y * ours->pitch);
            auto* b =
                reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(sdls->pixels) + y * sdls->pitch);
            for (int x = 0; x < 96; ++x) {
                seed = seed * 1664525u + 1013904223u;
                a[x] = b[x] = seed;
            }
        }
        SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(sdls);
        ASSERT_TRUE(renderer);
        SDL_Rect clip{static_cast<int>(c.clip.origin.x), static_cast<int>(c.clip.origin.y),
                      static_cast<int>(c.clip.size.width), static_cast<int>(c.clip.size.height)};
        SDL_RenderSetClipRect(renderer, &clip);
        SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
        SDL_SetRenderDrawColor(renderer, 0, 0, 0, c.alpha);
        SDL_FRect r{c.rect.origin.x, c.rect.origin.y, c.rect.size.width, c.rect.size.height};
        SDL_RenderFillRectF(renderer, &r);
        SDL_RenderPresent(renderer);
        ASSERT_TRUE(SdlCanvas::darken(ours, c.rect, c.clip, c.alpha));
        int differing = 0;
        for (int y = 0; y < 64; ++y) {
            differing +=
                std::memcmp(static_cast<uint8_t*>(ours->pixels) + y * ours->pitch,
                            static_cast<uint8_t*>(sdls->pixels) + y * sdls->pitch, 96 * 4) != 0;
        }
        EXPECT_EQ(differing, 0) << "rows differ";
        SDL_DestroyRenderer(renderer);
        SDL_FreeSurface(ours);
        SDL_FreeSurface(sdls);
    }
    SDL_Surface* other = SDL_CreateRGBSurfaceWithFormat(0, 8, 8, 32, SDL_PIXELFORMAT_ABGR8888);
    EXPECT_FALSE(SdlCanvas::darken(other, {0, 0, 8, 8}, {0, 0, 8, 8}, 100));
    SDL_FreeSurface(other);
}

// A window's dim darkens what was drawn beneath it, not before it.
TEST(SdlCanvasTest, DimsTheScreenBeneathAWindow) {
    auto canvas = OffscreenCanvas::create(1000, 480);
    ASSERT_TRUE(canvas);
    RefPtr<Scene> scene = Scene::create();
    RefPtr<Sprite> sprite = Sprite::createWithTexture(solid(40, 40, kRed));
    sprite->setPosition(100, 100);
    scene->addChild(sprite.get());
    scene->addChild(LayerColor::create({0, 0, 0, 200}, 800, 480).get());
    canvas->drawScene(scene.get());
    EXPECT_EQ(canvas->pixelAt(200, 380), (Color4B{55, 0, 0, 255}));
}

}  // namespace
}  // namespace ld
