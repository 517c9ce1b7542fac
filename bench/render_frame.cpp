// A busy frame drawn with the software renderer offscreen: a screen of tiles (34 × 20),
// 300 sprites from one atlas, 10 nine-slice panels and 20 labels over a colour layer.
// Counters: draw submissions per frame and operator-new calls per frame once warm (0).
// A variant keeps the turned sprites turning, frame after frame.
//
// The argument says how many sprites are turned, scaled and faded: one in N (0: none). Half
// of the sprites are mirrored. N = 10 stands for a game frame; N = 1 is the worst case for
// the software renderer, which copies upright unscaled pictures fast and everything else
// slowly. The atlas frames are upright, as the game's atlases are.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "AllocationCount.h"
#include "platform/core/Random.h"
#include "platform/render/Label.h"
#include "platform/render/Scale9Sprite.h"
#include "platform/render/SceneRenderer.h"
#include "platform/render/Sprite.h"
#include "platform/render/Viewport.h"
#include "platform/scene/Layer.h"
#include "platform/scene/Scene.h"
#include "platform/sdl/OffscreenCanvas.h"
#include "platform/sdl/SdlTextRasterizer.h"
#include "platform/sprite/SpriteFrame.h"
#include "platform/sprite/TextureCache.h"
#include "platform/tilemap/TMXTiledMap.h"

namespace ld {
namespace {

RefPtr<Texture> paint(int w, int h, uint8_t seed) {
    std::vector<uint8_t> px(static_cast<size_t>(w) * h * 4);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            uint8_t* p = &px[(static_cast<size_t>(y) * w + x) * 4];
            p[0] = static_cast<uint8_t>(x * 7 + seed);
            p[1] = static_cast<uint8_t>(y * 5 + seed);
            p[2] = static_cast<uint8_t>((x ^ y) + seed);
            p[3] = (x + y) % 11 == 0 ? 0 : 255;
        }
    }
    return Texture::createWithPixels(w, h, std::move(px), "bench");
}

RefPtr<Scene> busyScene(int transformedEvery) {
    auto scene = Scene::create();
    scene->addChild(LayerColor::create({30, 30, 60, 255}).get());

    TextureCache::getInstance().addTexture("bench/tiles.png", paint(96, 96, 3));
    auto info = std::make_shared<TmxMapInfo>();
    info->width = 200;
    info->height = 20;
    info->tileWidth = info->tileHeight = 24;
    TmxTileset ts;
    ts.tileWidth = ts.tileHeight = 24;
    ts.tileCount = 16;
    ts.columns = 4;
    ts.image = ts.imagePath = "bench/tiles.png";
    ts.imageWidth = ts.imageHeight = 96;
    info->tilesets.push_back(ts);
    TmxLayer layer;
    layer.name = "map";
    layer.width = 200;
    layer.height = 20;
    for (int i = 0; i < 200 * 20; ++i) {
        layer.tiles.push_back(1 + static_cast<uint32_t>(i % 16));
    }
    info->layers.push_back(layer);
    auto map = TMXTiledMap::create(info);
    map->setPositionX(-1000);  // mid-map: 34 columns on screen
    scene->addChild(map.get());

    Random::seed(7);
    auto atlas = paint(256, 256, 11);
    std::vector<RefPtr<SpriteFrame>> frames;
    for (int i = 0; i < 8; ++i) {
        frames.push_back(SpriteFrame::create(
            atlas, {static_cast<float>(i % 4) * 64, static_cast<float>(i / 4) * 64, 48, 56}, false,
            {0, 0}, {48, 56}));
    }
    for (int i = 0; i < 300; ++i) {
        auto s = Sprite::createWithSpriteFrame(frames[static_cast<size_t>(i) % frames.size()]);
        s->setPosition(static_cast<float>(Random::below(800)),
                       static_cast<float>(Random::below(480)));
        s->setFlippedX(i % 2 == 0);
        if (transformedEvery > 0 && i % transformedEvery == 0) {
            s->setRotation(static_cast<float>(1 + i % 3) * 15);
            s->setScale(0.75f + static_cast<float>(i % 3) * 0.25f);
            s->setOpacity(static_cast<uint8_t>(155 + i % 100));
        }
        scene->addChild(s.get());
    }
    auto frame = paint(48, 48, 21);
    for (int i = 0; i < 10; ++i) {
        auto panel = Scale9Sprite::createWithTexture(frame, {}, {12, 12, 24, 24});
        panel->setContentSize({120.0f + static_cast<float>(i) * 10, 60});
        panel->setPosition(80.0f + static_cast<float>(i % 5) * 150, 120.0f + (i / 5) * 200.0f);
        scene->addChild(panel.get());
    }
    SdlTextRasterizer::installIfNone();
    for (int i = 0; i < 20; ++i) {
        auto label = Label::createWithSystemFont("分数 " + std::to_string(i * 1234), "Arial", 20);
        label->setPosition(60.0f + static_cast<float>(i % 5) * 160, 40.0f + (i / 5) * 110.0f);
        scene->addChild(label.get());
    }
    return scene;
}

void BM_BusyFrameSoftware(benchmark::State& state) {
    auto canvas = OffscreenCanvas::create(800, 480);
    auto scene = busyScene(static_cast<int>(state.range(0)));
    SdlCanvas::FrameStats stats = canvas->drawScene(scene.get());  // uploads happen here
    size_t frames = 0;
    size_t before = static_cast<size_t>(benchAllocations());
    for (auto _ : state) {
        stats = canvas->drawScene(scene.get());
        ++frames;
    }
    size_t allocations = static_cast<size_t>(benchAllocations()) - before;
    state.counters["submissions"] = static_cast<double>(stats.submissions);
    state.counters["quads"] = static_cast<double>(stats.quads);
    state.counters["allocs_per_frame"] =
        frames ? static_cast<double>(allocations) / static_cast<double>(frames) : 0;
}
BENCHMARK(BM_BusyFrameSoftware)
    ->Arg(0)
    ->Arg(10)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(9)
    ->ReportAggregatesOnly(true);

// The game frame (one sprite in 10 turned, scaled and faded) with those sprites turning a
// little more every frame, so that no turned picture can be reused from the frame before.
void BM_BusyFrameSoftwareTurning(benchmark::State& state) {
    auto canvas = OffscreenCanvas::create(800, 480);
    auto scene = busyScene(10);
    std::vector<Node*> turning;
    for (const auto& child : scene->getChildren()) {
        if (child->getRotation() != 0) {
            turning.push_back(child.get());
        }
    }
    SdlCanvas::FrameStats stats = canvas->drawScene(scene.get());
    size_t frames = 0;
    size_t before = static_cast<size_t>(benchAllocations());
    for (auto _ : state) {
        for (Node* n : turning) {
            n->setRotation(n->getRotation() + 1.5f);
        }
        stats = canvas->drawScene(scene.get());
        ++frames;
    }
    size_t allocations = static_cast<size_t>(benchAllocations()) - before;
    state.counters["submissions"] = static_cast<double>(stats.submissions);
    state.counters["turning"] = static_cast<double>(turning.size());
    state.counters["allocs_per_frame"] =
        frames ? static_cast<double>(allocations) / static_cast<double>(frames) : 0;
}
BENCHMARK(BM_BusyFrameSoftwareTurning)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(9)
    ->ReportAggregatesOnly(true);

// The same frame's triangles without drawing them: what the scene walk costs.
void BM_BusyFrameBuildOnly(benchmark::State& state) {
    auto scene = busyScene(10);
    SceneRenderer renderer;
    DrawList list;
    Viewport v = Viewport::fit(800, 480, {800, 480});
    for (auto _ : state) {
        renderer.build(scene.get(), v.designToTarget({800, 480}), {0, 0, 800, 480}, list);
        benchmark::DoNotOptimize(list.vertices().data());
    }
    state.counters["quads"] = static_cast<double>(list.quadCount());
}
BENCHMARK(BM_BusyFrameBuildOnly)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace ld
