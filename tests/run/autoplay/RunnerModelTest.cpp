#include "run/autoplay/RunnerModel.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "../RunFixture.h"
#include "run/autoplay/Ground.h"

namespace ld::test {
namespace {

// A course with what the runner meets: a step down, a gap, a wall of two tiles, a floor
// over a second gap.
RunMap course() {
    RunMap m = RunMap::ground(120);
    for (int c = 20; c < 120; ++c) {
        m.terrain[14][static_cast<size_t>(c)] = 0;  // one tile lower from here on
    }
    m.gap(34, 37);
    m.wall(50, 2);
    m.gap(70, 76);
    for (int c = 71; c <= 75; ++c) {
        m.terrain[10][static_cast<size_t>(c)] = tmx::F;
    }
    return m;
}

class RunnerModelTest : public RunFixture {
protected:
    struct Seen {
        std::set<int> states;
        int mostJumps = 0;
        RunnerModel::Fate fate = RunnerModel::kAlive;
    };

    // Plays `frames` frames of the real run with the jump key down in the frames `down` says
    // (counted from the first frame after landing), stepping the model alongside: every frame
    // the model must stand where the runner stands, and when the model says the run is lost
    // the game must agree.
    Seen follow(int role, bool (*down)(int frame), int frames) {
        Seen seen;
        writeMap(1, course());
        startRun(1, role);
        stepFrames(12);  // falls onto the ground at the start
        EXPECT_EQ(player()->getMainActorState(), kStateRun);
        GameMap* map = GameMap::DefaultInstance;
        Ground ground;
        ground.follow(map->getCurrentMap(), map->getMapId());
        RunnerModel model = RunnerModel::of(*player(), role);
        for (int f = 1; f <= frames; ++f) {
            if (down(f)) {
                keys()->keyPressed(kKeyJump);
            } else {
                keys()->keyRelease(kKeyJump);
            }
            seen.fate = model.step(down(f), ground);
            stepFrames(1);
            if (seen.fate != RunnerModel::kAlive) {
                EXPECT_TRUE(seen.fate == RunnerModel::kWall ? player()->isStuck()
                                                            : player()->isDead())
                    << "frame " << f;
                break;
            }
            EXPECT_EQ(model, RunnerModel::of(*player(), role))
                << "frame " << f << ": model at (" << model.x << ", " << model.y << ") state "
                << model.state << ", runner at (" << player()->mapX << ", " << player()->mapY
                << ") state " << player()->getMainActorState();
            if (::testing::Test::HasFailure()) {
                break;
            }
            seen.states.insert(model.state);
            seen.mostJumps = std::max(seen.mostJumps, model.jumps);
        }
        endRun();
        Role::destroyInstance();
        UserData::saveFirstGame(false);
        return seen;
    }
};

TEST_F(RunnerModelTest, FollowsTheRunnerThroughStepsGapsWallsAndFloors) {
    struct Case {
        const char* what;
        int role;
        bool (*down)(int frame);
        std::set<int> states;  // at least these
        int mostJumps;
    };
    const Case cases[] = {
        // Off the step down, then into the gap, where its far side stops it.
        {"no key", 1, [](int) { return false; }, {kStateRun, kStateFall}, 0},
        {"a press every ninth frame",
         1,
         [](int f) { return f % 9 == 0; },
         {kStateRun, kStateJump, kStateFall},
         2},
        {"role 2 holds the key",
         2,
         [](int f) { return f >= 40 && f < 80; },
         {kStateRun, kStateJump, kStateFall, kStateGlide},
         3},
        {"role 3, a press every fifth frame",
         3,
         [](int f) { return f % 5 == 0; },
         {kStateRun, kStateJump, kStateFall},
         4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Seen seen = follow(c.role, c.down, 200);
        for (int state : c.states) {
            EXPECT_TRUE(seen.states.count(state)) << "never in state " << state;
        }
        EXPECT_EQ(seen.mostJumps, c.mostJumps);
    }
}

TEST_F(RunnerModelTest, GroundAnswersEveryProbeAsTheMapDoes) {
    RunMap m = course();
    for (int c = 60; c < 64; ++c) {
        m.terrain[8][static_cast<size_t>(c)] = tmx::D;  // scenery: never solid
    }
    writeMap(1, m);
    startRun(1, 1);
    stepFrames(1);
    GameMap* map = GameMap::DefaultInstance;
    Ground ground;
    ground.follow(map->getCurrentMap(), map->getMapId());
    const std::pair<Ground::Probe, int> probes[] = {{Ground::kBody, kProbeGround},
                                                    {Ground::kForward, kProbeForward}};
    for (int x = -1; x <= 121; ++x) {
        for (int y = -1; y <= 20; ++y) {
            for (auto [mine, theirs] : probes) {
                // The ground probe of the map answers as the body probe, without its side
                // effect; the forward probe lets floors through.
                ASSERT_EQ(ground.solid(x, y, mine), map->isCollision(x, y, theirs) == 1)
                    << "tile " << x << ", " << y << " probe " << theirs;
            }
        }
    }
    EXPECT_TRUE(ground.solid(0, 19, Ground::kForward)) << "the first column is a wall";
    EXPECT_TRUE(ground.solid(72, 9, Ground::kShot)) << "a floor stops a shot";
    EXPECT_FALSE(ground.solid(72, 9, Ground::kForward)) << "and lets the runner through";
}

}  // namespace
}  // namespace ld::test
