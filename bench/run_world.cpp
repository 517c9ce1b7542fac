// A run frame on a busy level with the autoplay playing it: the driver, the runner, the enemies,
// items and projectiles, the collision passes, the effects and the frame's actions and timers,
// lap after lap of the map (the harness shows the map again near its end; lap 1 warms up and is
// not counted). The autoplay takes the offers, so a hit costs a firecracker, not the run.
//
// BM_RunFrame: simulation only. Time per frame (manual time: the game's frame, without the
// autoplay's own thinking, which is the `autoplay_us` counter), heap allocations per frame and
// the share of frames that allocate.
// BM_RunFrameDrawn: the same frame, then drawn offscreen with the software renderer: the draw's
// time (`draw_us`) and draw submissions per frame.
#include <benchmark/benchmark.h>

#include "AllocationCount.h"
#include "RunBench.h"

#include <chrono>
#include <cstdlib>
#include <memory>

#include "app/CommandLine.h"
#include "data/Role.h"
#include "platform/app/FrameLoop.h"
#include "platform/headless/HeadlessBackend.h"
#include "platform/sdl/OffscreenCanvas.h"
#include "run/GameScene.h"
#include "run/LocalPlayer.h"
#include "run/LogicManager.h"
#include "run/autoplay/Autoplay.h"
#include "world/GameMap.h"

namespace {

using namespace ld;
using Steady = std::chrono::steady_clock;

double micros(Steady::duration d) {
    return std::chrono::duration<double, std::micro>(d).count();
}

void report(benchmark::State& state, long long allocations, long long allocatingFrames,
            double autoplayUs, const RunBench& bench) {
    auto perFrame = [&](double n) { return n / static_cast<double>(state.iterations()); };
    state.counters["allocs_per_frame"] = perFrame(static_cast<double>(allocations));
    state.counters["allocating_frames"] = perFrame(static_cast<double>(allocatingFrames));
    state.counters["autoplay_us"] = perFrame(autoplayUs);
    state.counters["laps"] = bench.laps();
    if (const LogicManager* world = LogicManager::defineLogicManager) {
        state.counters["enemies_on_screen"] = world->countLiveEnemies();
    }
}

// arg: the level (4: the most enemies and items on one screen; 20: the longest map).
void BM_RunFrame(benchmark::State& state) {
    RunBench bench(static_cast<int>(state.range(0)));
    if (!bench.ok()) {
        state.SkipWithError("the data tables cannot be read");
        return;
    }
    bench.warmUp();
    long long allocations = 0;
    long long allocatingFrames = 0;
    double autoplayUs = 0;
    // Frames with the runner boosted (a sprint or a flight, when sky platforms are revealed)
    // apart from the others.
    double boostedUs = 0;
    double boostedFrames = 0;
    // LD_BENCH_TRACE_ALLOCS=1: the call stack of each allocation of a frame to standard error.
    bool trace = std::getenv("LD_BENCH_TRACE_ALLOCS") != nullptr;
    for (auto _ : state) {
        // Showing the map again is the harness's doing, not a frame of the run.
        bool lap = bench.lapIfAtEnd();
        long long at = benchAllocations();
        bool boosted =
            LocalPlayer::defaultLocalPlayer && LocalPlayer::defaultLocalPlayer->isBoosted();
        benchTraceAllocations(trace && !lap);
        auto [game, autoplay] = bench.frame();
        benchTraceAllocations(false);
        if (boosted) {
            boostedUs += micros(game);
            boostedFrames += 1;
        }
        long long n = benchAllocations() - at;
        if (!lap) {
            allocations += n;
            allocatingFrames += n != 0 ? 1 : 0;
        }
        state.SetIterationTime(std::chrono::duration<double>(game).count());
        autoplayUs += micros(autoplay);
    }
    report(state, allocations, allocatingFrames, autoplayUs, bench);
    state.counters["boosted_share"] = boostedFrames / static_cast<double>(state.iterations());
    state.counters["boosted_us"] = boostedFrames > 0 ? boostedUs / boostedFrames : 0;
}
BENCHMARK(BM_RunFrame)->Arg(4)->Arg(20)->UseManualTime()->Unit(benchmark::kMicrosecond);

void BM_RunFrameDrawn(benchmark::State& state) {
    RunBench bench(static_cast<int>(state.range(0)));
    auto canvas = OffscreenCanvas::create(800, 480);
    if (!bench.ok() || !canvas) {
        state.SkipWithError("no run or no offscreen canvas");
        return;
    }
    bench.warmUp();
    double drawUs = 0;
    double submissions = 0;
    size_t most = 0;
    for (auto _ : state) {
        bench.lapIfAtEnd();
        auto [game, autoplay] = bench.frame();
        Steady::time_point a = Steady::now();
        SdlCanvas::FrameStats stats = canvas->drawScene(bench.scene());
        Steady::duration draw = Steady::now() - a;
        state.SetIterationTime(std::chrono::duration<double>(game + draw).count());
        drawUs += micros(draw);
        submissions += static_cast<double>(stats.submissions);
        most = std::max(most, stats.submissions);
    }
    auto perFrame = [&](double n) { return n / static_cast<double>(state.iterations()); };
    state.counters["draw_us"] = perFrame(drawUs);
    state.counters["submissions"] = perFrame(submissions);
    state.counters["most_submissions"] = static_cast<double>(most);
}
BENCHMARK(BM_RunFrameDrawn)->Arg(4)->Arg(20)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace
