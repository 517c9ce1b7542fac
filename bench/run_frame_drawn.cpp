// A whole run frame as a player sees it, drawn with SDL's software renderer offscreen: the
// busiest screen of the busiest shipped map (level 4 at camera x 1344: 44 objects on screen)
// under the HUD and the on-screen controls. Reports the time per frame, the draw submissions
// (SDL_RenderGeometry calls) and the quads of the frame.
//
// The argument says which device the player last used: 0 touch (no key hints), 1 keyboard
// (the four hints on their plates); 2 hides the HUD and the controls, to show what the world
// alone costs. BM_RunFrameDrawn steps the run and draws it; BM_RunFrameDrawOnly times the
// drawing alone. BM_RunFrameDrawnGhost is BM_RunFrameDrawn/0 without (0) and with (1) the
// best run's ghost racing on screen, its gap marker up.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <memory>

#include "BenchRun.h"

#include "data/Role.h"
#include "platform/app/FrameLoop.h"
#include "platform/headless/HeadlessBackend.h"
#include "platform/sdl/OffscreenCanvas.h"
#include "run/GameScene.h"
#include "run/GameUILayer.h"
#include "run/LocalPlayer.h"
#include "run/VirKeyLayer.h"
#include "run/replay/Ghost.h"
#include "run/replay/Track.h"

namespace {

using namespace ld;

constexpr int kLevel = 4;
constexpr int kCameraX = 1344;

// The run on its busiest screen, warmed up, with its canvas.
class DrawnRun {
public:
    // device: 0 touch, 1 keyboard, 2 the world alone (HUD and controls hidden).
    explicit DrawnRun(int device, bool ghost = false)
        : m_run("ld-bench-run-frame-drawn", kLevel, [] {
              // Stocked, so that no supply offer covers the screen.
              Role::getInstance()->setBullet(50);
              Role::getInstance()->setDaoDan(50);
          }) {
        const bool keyboard = device == 1;
        if (!m_run.scene()) {
            return;
        }
        m_canvas = OffscreenCanvas::create(800, 480);
        m_backend = std::make_unique<HeadlessBackend>(Script{}, -1);
        m_loop = std::make_unique<FrameLoop>(*m_backend, nullptr);
        if (keyboard) {
            // A key that does nothing in a run, so only the hints change.
            m_backend->queue({InputEvent::Kind::KeyDown, 0, {}, "f1"});
        }
        if (device == 2) {
            GameScene::defineGameScene->getVirKeyLayer()->setVisible(false);
            GameScene::defineGameScene->getUILayer()->setVisible(false);
        }
        LocalPlayer* runner = LocalPlayer::defaultLocalPlayer;
        runner->setRoleMapPoint(kCameraX + LocalPlayer::kScreenAnchor, 144, 1);
        if (ghost) {
            raceAGhost();
        }
        for (int i = 0; i < 256; ++i) {
            step();
            draw();
        }
    }
    [[nodiscard]] bool ready() const { return m_canvas && m_run.scene(); }

    // The runner runs its whole step; it is put back before each, so the screen stays the
    // busiest one.
    void step() {
        LocalPlayer* runner = LocalPlayer::defaultLocalPlayer;
        runner->setMapXY(kCameraX + LocalPlayer::kScreenAnchor, runner->getMapY());
        runner->setInvincible(true, 1 << 30);
        if (m_ghost) {
            Role* role = Role::getInstance();
            role->setDistance(role->getDistance() + Ghost::kGapEvery);
        }
        m_loop->step();
    }
    SdlCanvas::FrameStats draw() { return m_canvas->drawScene(m_run.scene()); }

private:
    // A ghost a little ahead of and above the runner for a long while. Each frame both pass a
    // distance point (step() moves the run's distance on), so the gap marker is always up.
    void raceAGhost() {
        Track track;
        for (int i = 0; i < 1'000'000; ++i) {
            track.samples.push_back({kCameraX + LocalPlayer::kScreenAnchor + 60, 200,
                                     (i + 1) * Ghost::kGapEvery, kLevel});
        }
        std::filesystem::path file =
            std::filesystem::temp_directory_path() / "ld-bench-ghost.ldtrack";
        std::ofstream(file, std::ios::binary) << track.encode();
        Role::getInstance()->setDistance(0);
        Ghost::runStarting(file);
        std::filesystem::remove(file);
        m_ghost = true;
    }
    bool m_ghost = false;

public:
private:
    // Declared first, so that it goes last.
    BenchRun m_run;
    std::unique_ptr<OffscreenCanvas> m_canvas;
    std::unique_ptr<HeadlessBackend> m_backend;
    std::unique_ptr<FrameLoop> m_loop;
};

void report(benchmark::State& state, const SdlCanvas::FrameStats& stats) {
    state.counters["submissions"] = static_cast<double>(stats.submissions);
    state.counters["quads"] = static_cast<double>(stats.quads);
}

// drawOnly: the step of the run is left out of the time.
void runFrames(benchmark::State& state, bool drawOnly) {
    DrawnRun run(static_cast<int>(state.range(0)));
    if (!run.ready()) {
        state.SkipWithError("the run cannot be built or drawn");
        return;
    }
    SdlCanvas::FrameStats stats;
    for (auto _ : state) {
        if (drawOnly) {
            state.PauseTiming();
        }
        run.step();
        if (drawOnly) {
            state.ResumeTiming();
        }
        stats = run.draw();
    }
    report(state, stats);
}

void BM_RunFrameDrawn(benchmark::State& state) {
    runFrames(state, false);
}
BENCHMARK(BM_RunFrameDrawn)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

void BM_RunFrameDrawOnly(benchmark::State& state) {
    runFrames(state, true);
}
BENCHMARK(BM_RunFrameDrawOnly)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_RunFrameDrawnGhost(benchmark::State& state) {
    DrawnRun run(0, state.range(0) == 1);
    if (!run.ready()) {
        state.SkipWithError("the run cannot be built or drawn");
        return;
    }
    SdlCanvas::FrameStats stats;
    for (auto _ : state) {
        run.step();
        stats = run.draw();
    }
    state.counters["ghost"] = Ghost::place() ? 1 : 0;
    state.counters["marker"] = Ghost::marker() ? 1 : 0;
    report(state, stats);
}
BENCHMARK(BM_RunFrameDrawnGhost)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace
