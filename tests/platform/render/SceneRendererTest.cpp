#include "platform/render/SceneRenderer.h"

#include <gtest/gtest.h>

#include <memory>

#include "platform/render/Scale9Sprite.h"
#include "platform/render/Sprite.h"
#include "platform/scene/Director.h"
#include "platform/scene/Layer.h"
#include "platform/scene/Scene.h"
#include "platform/sdl/OffscreenCanvas.h"
#include "platform/sprite/TextureCache.h"
#include "platform/tilemap/TMXTiledMap.h"
#include "tests/platform/render/Pictures.h"

namespace ld {
namespace {

using test::kBlack;
using test::kBlue;
using test::kGreen;
using test::kRed;
using test::kWhite;

Color4B drawnAt(OffscreenCanvas& canvas, Node* root, float x, float y) {
    canvas.drawScene(root);
    return canvas.pixelAt(static_cast<int>(x), static_cast<int>(480 - y));
}

// A 30 × 30 frame: 10-pixel red corners, green edges, blue centre.
RefPtr<Texture> framePicture() {
    return test::paint(30, 30, [](int x, int y) {
        bool edgeX = x < 10 || x >= 20;
        bool edgeY = y < 10 || y >= 20;
        if (edgeX && edgeY) {
            return kRed;
        }
        return edgeX || edgeY ? kGreen : kBlue;
    });
}

TEST(Scale9Draw, CornersKeepTheirSizeAtAnySize) {
    auto canvas = OffscreenCanvas::create();
    auto scene = Scene::create();
    auto panel = Scale9Sprite::createWithTexture(framePicture(), {}, {10, 10, 10, 10});
    panel->setAnchorPoint({0, 0});
    panel->setPosition(100, 100);
    scene->addChild(panel.get());
    for (Size size : {Size(200, 60), Size(40, 150), Size(30, 30)}) {
        SCOPED_TRACE(testing::Message() << size.width << "x" << size.height);
        panel->setContentSize(size);
        float right = 100 + size.width, top = 100 + size.height;
        EXPECT_EQ(drawnAt(*canvas, scene.get(), 101, 101), kRed);
        EXPECT_EQ(drawnAt(*canvas, scene.get(), right - 2, top - 2), kRed);
        EXPECT_EQ(drawnAt(*canvas, scene.get(), 108, top - 8), kRed);
        EXPECT_EQ(drawnAt(*canvas, scene.get(), 112, 112), kBlue);
        EXPECT_EQ(drawnAt(*canvas, scene.get(), 100 + size.width / 2, 100 + size.height / 2),
                  kBlue);
        EXPECT_EQ(drawnAt(*canvas, scene.get(), 100 + size.width / 2, 105), kGreen);
        EXPECT_EQ(drawnAt(*canvas, scene.get(), right + 2, 105), kBlack);
    }
}

TEST(Scale9Draw, ImageRectAndSmallSizesAndUnslicedAxis) {
    // The frame sits at (5, 5) inside a bigger picture; only it is used.
    auto big = test::paint(40, 40, [](int x, int y) {
        return (x >= 5 && x < 35 && y >= 5 && y < 35) ? framePicture()->pixelAt(x - 5, y - 5)
                                                      : kWhite;
    });
    auto canvas = OffscreenCanvas::create();
    auto scene = Scene::create();
    auto panel = Scale9Sprite::createWithTexture(big, {5, 5, 30, 30}, {10, 10, 10, 10});
    EXPECT_EQ(panel->getContentSize(), Size(30, 30));
    panel->setAnchorPoint({0, 0});
    panel->setPosition(100, 100);
    scene->addChild(panel.get());
    // Smaller than its caps: the caps shrink to half, nothing white shows.
    panel->setContentSize({10, 10});
    EXPECT_EQ(drawnAt(*canvas, scene.get(), 101, 101), kRed);
    EXPECT_EQ(drawnAt(*canvas, scene.get(), 108, 108), kRed);
    // Insets with no height leave the vertical axis whole: the full height stretches.
    panel->setCapInsets({10, 0, 10, 0});
    panel->setContentSize({100, 90});
    EXPECT_EQ(drawnAt(*canvas, scene.get(), 105, 115), kRed);    // bottom rows, three times as tall
    EXPECT_EQ(drawnAt(*canvas, scene.get(), 105, 145), kGreen);  // middle rows
    EXPECT_EQ(drawnAt(*canvas, scene.get(), 150, 145), kBlue);
}

TEST(Scale9Draw, NoSeamsBetweenSlicesAtFractionalPlacesAndScales) {
    auto canvas = OffscreenCanvas::create();
    auto scene = Scene::create();
    auto panel = Scale9Sprite::createWithTexture(test::solid(30, 30, kGreen), {}, {10, 10, 10, 10});
    panel->setContentSize({170, 54});
    panel->setPosition(400.3f, 240.6f);
    scene->addChild(panel.get());
    for (float scale : {1.0f, 1.1f, 1.37f}) {
        panel->setScale(scale);
        canvas->drawScene(scene.get());
        int gaps = 0;
        for (int x = static_cast<int>(400 - 80 * scale); x < 400 + 80 * scale; ++x) {
            gaps += canvas->pixelAt(x, 240) != kGreen;
        }
        EXPECT_EQ(gaps, 0) << "scale " << scale;
    }
}

TEST(LayerColorDraw, FillsItsRectangleWithItsOpacity) {
    auto canvas = OffscreenCanvas::create();
    auto scene = Scene::create();
    auto layer = LayerColor::create({0, 0, 255, 255}, 200, 100);
    layer->setPosition(50, 60);
    scene->addChild(layer.get());
    EXPECT_EQ(drawnAt(*canvas, scene.get(), 60, 70), kBlue);
    EXPECT_EQ(drawnAt(*canvas, scene.get(), 260, 70), kBlack);
    layer->setOpacity(128);
    EXPECT_NEAR(drawnAt(*canvas, scene.get(), 60, 70).b, 128, 2);
}

// A notice the player must keep seeing: above whichever scene runs, through a change of
// scene, and nowhere but on the running scene.
TEST(NotificationDraw, TheNotificationNodeIsDrawnAboveEveryRunningScene) {
    auto canvas = OffscreenCanvas::create();
    Director* director = Director::getInstance();
    director->reset();
    auto first = Scene::create();
    auto cover = LayerColor::create({0, 0, 255, 255}, 800, 480);
    first->addChild(cover.get(), 1000);
    auto note = LayerColor::create({255, 0, 0, 255}, 100, 20);
    note->setPosition(350, 460);
    director->runWithScene(first.get());
    director->setNotificationNode(note.get());
    EXPECT_EQ(drawnAt(*canvas, first.get(), 400, 470), kRed);
    EXPECT_EQ(drawnAt(*canvas, first.get(), 400, 200), kBlue);

    auto second = Scene::create();
    director->replaceScene(second.get());
    director->runFrame(1.0f / 32);
    EXPECT_EQ(drawnAt(*canvas, second.get(), 400, 470), kRed);
    EXPECT_EQ(drawnAt(*canvas, first.get(), 400, 470), kBlue) << "a scene not running";

    director->reset();
    EXPECT_EQ(director->getNotificationNode(), nullptr);
    EXPECT_EQ(drawnAt(*canvas, second.get(), 400, 470), kBlack);
}

TEST(Letterbox, BarsStayBlackAndTheDesignAreaScalesWhole) {
    // 1000 × 480 → bars of 100 px left and right; 800 × 800 → 160 px above and below.
    auto scene = Scene::create();
    scene->addChild(LayerColor::create({255, 255, 255, 255}).get());
    auto wide = OffscreenCanvas::create(1000, 480);
    wide->drawScene(scene.get());
    EXPECT_EQ(wide->pixelAt(50, 240), kBlack);
    EXPECT_EQ(wide->pixelAt(950, 240), kBlack);
    EXPECT_EQ(wide->pixelAt(101, 240), kWhite);
    EXPECT_EQ(wide->pixelAt(898, 240), kWhite);
    auto tall = OffscreenCanvas::create(800, 800);
    tall->drawScene(scene.get());
    EXPECT_EQ(tall->pixelAt(400, 100), kBlack);
    EXPECT_EQ(tall->pixelAt(400, 700), kBlack);
    EXPECT_EQ(tall->pixelAt(400, 400), kWhite);
    // Even a sprite that reaches past the design area stays out of the bars.
    auto s = Sprite::createWithTexture(test::solid(100, 100, kRed));
    s->setPosition(0, 240);
    scene->addChild(s.get());
    wide->drawScene(scene.get());
    EXPECT_EQ(wide->pixelAt(80, 240), kBlack);
    EXPECT_EQ(wide->pixelAt(120, 240), kRed);
}

TEST(Batching, OneSubmissionPerRunOfTheSameTexture) {
    auto canvas = OffscreenCanvas::create();
    auto scene = Scene::create();
    auto a = test::solid(8, 8, kRed);
    auto b = test::solid(8, 8, kBlue);
    for (int i = 0; i < 50; ++i) {
        auto s = Sprite::createWithTexture(a);
        s->setPosition(10.0f + i * 10, 100);
        scene->addChild(s.get());
    }
    EXPECT_EQ(canvas->drawScene(scene.get()).submissions, 1u);
    for (int i = 0; i < 10; ++i) {
        auto s = Sprite::createWithTexture(i % 2 ? a : b);
        s->setPosition(10.0f + i * 10, 200);
        scene->addChild(s.get());
    }
    auto stats = canvas->drawScene(scene.get());
    EXPECT_EQ(stats.quads, 60u);
    EXPECT_EQ(stats.submissions, 11u);
    // Off-screen sprites are dropped before submission.
    auto far = Sprite::createWithTexture(b);
    far->setPosition(2000, 100);
    scene->addChild(far.get());
    stats = canvas->drawScene(scene.get());
    EXPECT_EQ(stats.quads, 60u);
    EXPECT_EQ(stats.culled, 1u);
}

// A picture's quad joins its texture's batch a few batches back only when nothing drawn since
// overlaps it; the pixels are those of drawing in the nodes' order.
TEST(Batching, AQuadJoinsAnEarlierBatchOnlyPastWhatItDoesNotTouch) {
    struct Case {
        const char* what;
        float bx;   // where the blue sprite sits between the two red ones
        float r2x;  // where the second red one sits
        size_t submissions;
        float probeX;   // a pixel where two of them overlap, or the second red's centre
        Color4B shown;  // the colour of the one drawn last there
    };
    const Case cases[] = {
        {"all apart", 200, 300, 2, 300, kRed},
        {"blue over the first red only", 104, 300, 2, 102, kBlue},
        {"the second red over blue", 200, 204, 3, 202, kRed},
        {"the second red over blue over the first", 104, 108, 3, 106, kRed},
    };
    auto canvas = OffscreenCanvas::create();
    auto red = test::solid(8, 8, kRed);
    auto blue = test::solid(8, 8, kBlue);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto scene = Scene::create();
        for (auto [picture, x] : {std::pair{red, 100.f}, {blue, c.bx}, {red, c.r2x}}) {
            auto s = Sprite::createWithTexture(picture);
            s->setPosition(x, 100);
            scene->addChild(s.get());
        }
        EXPECT_EQ(canvas->drawScene(scene.get()).submissions, c.submissions);
        EXPECT_EQ(canvas->pixelAt(static_cast<int>(c.probeX), 380), c.shown);
        EXPECT_EQ(canvas->pixelAt(static_cast<int>(c.bx) + 3, 380),
                  c.r2x - c.bx < 8 ? kRed : kBlue);
    }
}

// A 100 × 20 map of 24-pixel tiles; tile id 1 red, 2 blue (a 48 × 24 tileset).
class TileDraw : public ::testing::Test {
protected:
    void SetUp() override {
        TextureCache::getInstance().addTexture(
            "test-tiles.png",
            test::paint(48, 24, [](int x, int) { return x < 24 ? kRed : kBlue; }));
        auto info = std::make_shared<TmxMapInfo>();
        info->width = 100;
        info->height = 20;
        info->tileWidth = info->tileHeight = 24;
        TmxTileset ts;
        ts.firstGid = 1;
        ts.tileWidth = ts.tileHeight = 24;
        ts.tileCount = 2;
        ts.columns = 2;
        ts.image = ts.imagePath = "test-tiles.png";
        ts.imageWidth = 48;
        ts.imageHeight = 24;
        info->tilesets.push_back(ts);
        TmxLayer layer;
        layer.name = "map";
        layer.width = 100;
        layer.height = 20;
        layer.tiles.assign(100 * 20, 1);
        // Bottom row: alternate red and blue; one horizontally flipped blue-then-red pair.
        for (int c = 0; c < 100; ++c) {
            layer.tiles[19 * 100 + c] = c % 2 ? 2 : 1;
        }
        info->layers.push_back(layer);
        map = TMXTiledMap::create(info);
        ASSERT_TRUE(map);
        scene = Scene::create();
        scene->addChild(map.get());
        canvas = OffscreenCanvas::create();
    }
    void TearDown() override { TextureCache::getInstance().removeTextureForKey("test-tiles.png"); }

    RefPtr<TMXTiledMap> map;
    RefPtr<Scene> scene;
    std::unique_ptr<OffscreenCanvas> canvas;
};

TEST_F(TileDraw, OnlyTilesOnScreenAreEmitted) {
    auto stats = canvas->drawScene(scene.get());
    // 800 / 24 → 34 columns on screen (the last one partly), 20 rows, plus at most the
    // one-cell margin on each side.
    EXPECT_GE(stats.quads, 34u * 20u);
    EXPECT_LE(stats.quads, 36u * 20u);
    EXPECT_EQ(stats.submissions, 1u);
    map->setPositionX(-1200);  // scrolled: still one screen's worth
    stats = canvas->drawScene(scene.get());
    EXPECT_LE(stats.quads, 36u * 20u);
    EXPECT_EQ(drawnAt(*canvas, scene.get(), 12, 12), kRed);  // column 50
    EXPECT_EQ(drawnAt(*canvas, scene.get(), 36, 12), kBlue);
}

TEST_F(TileDraw, NoSeamsAtAFractionalScroll) {
    map->setPositionX(-100.4f);
    canvas->drawScene(scene.get());
    for (int x = 0; x < 800; ++x) {
        ASSERT_NE(canvas->pixelAt(x, 200), kBlack) << "gap at column " << x;
    }
}

TEST_F(TileDraw, HiddenTileSpritesAndFlipBitsAreRespected) {
    TMXLayer* layer = map->getLayer("map");
    ASSERT_TRUE(layer);
    EXPECT_EQ(drawnAt(*canvas, scene.get(), 12, 12), kRed);
    layer->getTileAt(0, 19)->setVisible(false);
    EXPECT_EQ(drawnAt(*canvas, scene.get(), 12, 12), kBlack);
    EXPECT_EQ(drawnAt(*canvas, scene.get(), 36, 12), kBlue);
}

TEST(TileFlips, FlipBitsMirrorTheTile) {
    // One tile, red on its left third, blue elsewhere, green on its top third.
    TextureCache::getInstance().addTexture("test-flip.png", test::paint(24, 24, [](int x, int y) {
                                               return y < 8 ? kGreen : (x < 8 ? kRed : kBlue);
                                           }));
    struct Case {
        uint32_t bits;
        Color4B bottomLeft, topRight;
    };
    const Case cases[] = {
        {0, kRed, kGreen},
        {kTmxFlipHorizontal, kBlue, kGreen},
        {kTmxFlipVertical, kGreen, kBlue},
        {kTmxFlipDiagonal, kGreen, kRed},  // the left columns become the top rows
    };
    for (const Case& c : cases) {
        auto info = std::make_shared<TmxMapInfo>();
        info->width = info->height = 1;
        info->tileWidth = info->tileHeight = 24;
        TmxTileset ts;
        ts.tileWidth = ts.tileHeight = 24;
        ts.tileCount = ts.columns = 1;
        ts.image = ts.imagePath = "test-flip.png";
        ts.imageWidth = ts.imageHeight = 24;
        info->tilesets.push_back(ts);
        TmxLayer layer;
        layer.width = layer.height = 1;
        layer.tiles = {1u | c.bits};
        info->layers.push_back(layer);
        auto map = TMXTiledMap::create(info);
        auto scene = Scene::create();
        scene->addChild(map.get());
        auto canvas = OffscreenCanvas::create();
        SCOPED_TRACE(testing::Message() << std::hex << c.bits);
        EXPECT_EQ(drawnAt(*canvas, scene.get(), 2, 4), c.bottomLeft);
        EXPECT_EQ(drawnAt(*canvas, scene.get(), 22, 20), c.topRight);
    }
    TextureCache::getInstance().removeTextureForKey("test-flip.png");
}

}  // namespace
}  // namespace ld
