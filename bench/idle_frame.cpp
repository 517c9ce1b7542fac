// What a frame costs when nothing on screen changed, against drawing it: the widget gallery
// (the game's windows, panels, buttons and labels, from the real resources) with SDL's
// software renderer offscreen. skip_unchanged:1 is the windowed backend's idle frame (the
// scene walked and compared with the frame before, nothing drawn); skip_unchanged:0 draws
// the gallery every frame. An empty scene's idle frame is the floor.
#include <benchmark/benchmark.h>

#include "app/Gallery.h"
#include "platform/scene/Director.h"
#include "platform/scene/Scene.h"
#include "platform/sdl/OffscreenCanvas.h"
#include "platform/sdl/SdlTextRasterizer.h"

namespace ld {
namespace {

void BM_GalleryFrame(benchmark::State& state) {
    SdlTextRasterizer::installIfNone();
    Director::getInstance()->reset();
    RefPtr<Scene> scene = Scene::create();
    Director::getInstance()->runWithScene(scene.get());
    if (!Gallery::buildBoard(scene.get())) {
        state.SkipWithError("the gallery board cannot be made");
        return;
    }
    auto canvas = OffscreenCanvas::create(800, 480);
    canvas->canvas().setSkipUnchanged(state.range(0) != 0);
    SdlCanvas::FrameStats stats = canvas->drawScene(scene.get());  // uploads happen here
    for (auto _ : state) {
        stats = canvas->drawScene(scene.get());
    }
    state.counters["quads"] = static_cast<double>(stats.quads);
    state.counters["drawn"] = stats.unchanged ? 0 : 1;
    Director::getInstance()->reset();
}
BENCHMARK(BM_GalleryFrame)
    ->ArgName("skip_unchanged")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMicrosecond);

void BM_EmptySceneIdleFrame(benchmark::State& state) {
    RefPtr<Scene> scene = Scene::create();
    auto canvas = OffscreenCanvas::create(800, 480);
    canvas->canvas().setSkipUnchanged(true);
    canvas->drawScene(scene.get());
    for (auto _ : state) {
        benchmark::DoNotOptimize(canvas->drawScene(scene.get()).unchanged);
    }
}
BENCHMARK(BM_EmptySceneIdleFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace ld
