// The screens around a run, stepped headless as the game steps them once they have settled:
// the main menu (its role running in place, its buttons pulsing), the menu with the daily
// quest window open over it, and the results of a lost level (with the bundle offer it opens
// by itself). Heap calls per frame (the C heap's too) and the time of a frame, stepped only
// (drawn:0) or also drawn offscreen with SDL's software renderer, every frame whole (drawn:1)
// or as a window draws it, a frame that is the one before skipped (drawn:2, `not_drawn`).
#include <benchmark/benchmark.h>

#include "AllocationCount.h"
#include "BenchGame.h"

#include <chrono>
#include <filesystem>
#include <memory>

#include "app/HelloWorld.h"
#include "data/GameData.h"
#include "data/Role.h"
#include "data/TimeStamp.h"
#include "data/UserData.h"
#include "menu/GameMainMenu.h"
#include "platform/app/FrameLoop.h"
#include "platform/app/MessageBox.h"
#include "platform/audio/AudioEngine.h"
#include "platform/core/Clock.h"
#include "platform/core/Log.h"
#include "platform/files/FileUtils.h"
#include "platform/headless/HeadlessBackend.h"
#include "platform/scene/Director.h"
#include "platform/sdl/OffscreenCanvas.h"
#include "platform/sdl/SdlTextRasterizer.h"
#include "platform/store/KeyValueStore.h"
#include "run/SettleAccountsScene.h"
#include "ui/QuestWin.h"
#include "ui/UIManager.h"
#include "world/GameResource.h"

namespace {

using namespace ld;
using Steady = std::chrono::steady_clock;

enum class Screen { Menu, MenuWithWindow, Results };

// The shipped resources and tables on the game's state as BenchGame sets it.
class ScreenBench {
public:
    explicit ScreenBench(Screen screen) : m_game("ld-bench-screen") {
        if (!HelloWorld::loadTables()) {
            return;
        }
        // No login window over the menu: today's day is claimed.
        UserData::saveLoginAwardProgress(1, 2);
        UserData::saveLoginAwardDate(1, TimeStamp::todayText());
        GameResource* res = GameResource::getInstance();
        if (screen == Screen::Results) {
            Role* p = Role::getInstance();
            p->gameMode = 1;
            p->levelId = 1;
            p->targetReached = false;
            p->setScore(120);
            p->setDistance(35);
            res->LoadGameOver();
            m_scene = SettleAccountsScene::createScene();
        } else {
            res->LoadGameMainMenuRes();
            m_scene = GameMainMenu::createScene();
        }
        if (!m_scene) {
            return;
        }
        Director::getInstance()->runWithScene(m_scene.get());
        m_loop = std::make_unique<FrameLoop>(m_backend, nullptr);
        step(2);
        if (screen == Screen::MenuWithWindow) {
            UIManager::show(QuestWin::create().get());
        }
        step(320);  // ten seconds: every opening pop and first animation done
    }

    ~ScreenBench() {
        m_loop = nullptr;
        m_scene = nullptr;
    }
    ScreenBench(const ScreenBench&) = delete;
    ScreenBench& operator=(const ScreenBench&) = delete;

    [[nodiscard]] bool ok() const { return m_loop != nullptr; }
    [[nodiscard]] Scene* scene() const { return m_scene.get(); }
    void step(int frames = 1) {
        for (int i = 0; i < frames; ++i) {
            m_loop->step();
        }
    }

private:
    BenchGame m_game;
    RefPtr<Scene> m_scene;
    HeadlessBackend m_backend{Script{}, -1};
    std::unique_ptr<FrameLoop> m_loop;
};

void BM_ScreenFrame(benchmark::State& state) {
    ScreenBench bench(static_cast<Screen>(state.range(0)));
    std::unique_ptr<OffscreenCanvas> canvas;
    if (state.range(1) != 0) {
        canvas = OffscreenCanvas::create(800, 480);
    }
    if (canvas && state.range(1) == 2) {
        // As a window draws: a frame that is the one before is not drawn again.
        canvas->canvas().setSkipUnchanged(true);
    }
    if (!bench.ok() || (state.range(1) != 0 && !canvas)) {
        state.SkipWithError("the screen or the offscreen canvas cannot be made");
        return;
    }
    if (canvas) {
        canvas->drawScene(bench.scene());  // the uploads
    }
    long long allocations = 0;
    long long allocatingFrames = 0;
    long long skippedFrames = 0;
    bool trace = std::getenv("LD_BENCH_TRACE_ALLOCS") != nullptr;
    for (auto _ : state) {
        long long at = benchAllocations();
        benchTraceAllocations(trace);
        Steady::time_point a = Steady::now();
        bench.step();
        if (canvas) {
            skippedFrames += canvas->drawScene(bench.scene()).unchanged ? 1 : 0;
        }
        Steady::duration frame = Steady::now() - a;
        benchTraceAllocations(false);
        long long n = benchAllocations() - at;
        allocations += n;
        allocatingFrames += n != 0 ? 1 : 0;
        state.SetIterationTime(std::chrono::duration<double>(frame).count());
    }
    auto perFrame = [&](long long n) {
        return static_cast<double>(n) / static_cast<double>(state.iterations());
    };
    state.counters["allocs_per_frame"] = perFrame(allocations);
    state.counters["allocating_frames"] = perFrame(allocatingFrames);
    state.counters["not_drawn"] = perFrame(skippedFrames);
}
BENCHMARK(BM_ScreenFrame)
    ->ArgNames({"menu0_window1_results2", "drawn"})
    ->ArgsProduct({{static_cast<int>(Screen::Menu), static_cast<int>(Screen::MenuWithWindow),
                    static_cast<int>(Screen::Results)},
                   {0, 1, 2}})
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);

}  // namespace
