#pragma once

// A run stepped frame by frame with the autoplay playing it, on a throwaway save: the game's
// frame and the autoplay's look timed apart, and a campaign map shown again near its end so
// that a benchmark can run on past it.

#include <chrono>
#include <memory>
#include <string>
#include <utility>

#include "BenchRun.h"
#include "app/CommandLine.h"
#include "platform/app/FrameLoop.h"
#include "platform/headless/HeadlessBackend.h"
#include "run/LocalPlayer.h"
#include "run/LogicManager.h"
#include "run/autoplay/Autoplay.h"
#include "world/GameMap.h"

class RunBench {
public:
    using Steady = std::chrono::steady_clock;

    explicit RunBench(int level) : RunBench(ld::CommandLine::RunRequest{false, level}) {}
    explicit RunBench(const ld::CommandLine::RunRequest& run,
                      const std::string& saveName = "ld-bench-run")
        : m_request(run), m_run(saveName, run, {}) {
        m_autoplay = std::make_unique<Autoplay>(Autoplay::Options{false, 1, {}});
        m_loop = std::make_unique<ld::FrameLoop>(m_backend, nullptr);
    }

    [[nodiscard]] bool ok() const { return m_run.scene() != nullptr; }
    [[nodiscard]] int laps() const { return m_laps; }
    [[nodiscard]] ld::Scene* scene() const { return m_run.scene(); }

    /// Near the map's end the map is shown again: true when this frame started a lap.
    bool lapIfAtEnd() {
        GameMap* map = GameMap::DefaultInstance;
        LocalPlayer* runner = LocalPlayer::defaultLocalPlayer;
        // Only the level's own map: the award map ends by itself, endless maps follow each
        // other by themselves.
        if (m_request.endless || !map || !runner || map->getMapId() != m_request.level ||
            runner->getMapX() < map->getMapWidth() - GameMap::kSwitchMargin) {
            return false;
        }
        map->chanageGameMap(map->getMapId(), map->getMapId());
        if (LogicManager* world = LogicManager::defineLogicManager) {
            world->followMapChanges(true);
        }
        ++m_laps;
        return true;
    }
    /// The game's frame, then the autoplay's look and presses; their times.
    std::pair<Steady::duration, Steady::duration> frame() {
        Steady::time_point a = Steady::now();
        m_loop->step();
        Steady::time_point b = Steady::now();
        m_autoplay->tick();
        return {b - a, Steady::now() - b};
    }
    /// Warm-up: the first lap, everything on it attached, played and hit once; at most
    /// maxFrames.
    void warmUp(int maxFrames = 20000) {
        while (m_laps < 1 && m_frames < maxFrames) {
            lapIfAtEnd();
            frame();
            ++m_frames;
        }
    }

private:
    ld::CommandLine::RunRequest m_request;
    // Declared first of what the run needs, so that it goes last.
    BenchRun m_run;
    ld::HeadlessBackend m_backend{ld::Script{}, -1};
    std::unique_ptr<Autoplay> m_autoplay;
    std::unique_ptr<ld::FrameLoop> m_loop;
    int m_laps = 0;
    int m_frames = 0;
};
