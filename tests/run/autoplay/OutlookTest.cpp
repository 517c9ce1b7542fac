#include "run/autoplay/Outlook.h"

#include <gtest/gtest.h>

#include "../RunFixture.h"
#include "run/autoplay/Ground.h"
#include "run/autoplay/JumpPlanner.h"
#include "run/autoplay/RunnerModel.h"
#include "world/Enemy.h"
#include "world/GameCamera.h"

namespace ld::test {
namespace {

class OutlookTest : public RunFixture {
protected:
    void start(const RunMap& m) {
        writeMap(1, m);
        startRun(1, 1);
        stepFrames(12);  // on the ground
    }
    void look() {
        GameMap* map = GameMap::DefaultInstance;
        ground.follow(map->getCurrentMap(), map->getMapId());
        outlook.look(ground, *world(), *player(), game(), now(), {});
    }
    // Plays frames with the planner deciding the jump key, until the runner passes x or the
    // frames run out; whether it got there unhurt.
    bool drive(int pastX, int frames) {
        for (int i = 0; i < frames && player()->getMapX() <= pastX; ++i) {
            look();
            JumpPlanner::Choice c =
                planner.decide(RunnerModel::of(*player(), 1), ground, outlook, 0);
            if (c.jump) {
                keys()->keyPressed(kKeyJump);
            }
            stepFrames(1);
            if (player()->isDead() || player()->isStuck()) {
                return false;
            }
        }
        return player()->getMapX() > pastX;
    }

    Ground ground;
    Outlook outlook;
    JumpPlanner planner;
};

TEST_F(OutlookTest, AShotFellsTheEnemyInTheFrameItForesaw) {
    struct Case {
        const char* what;
        int kind;
        int ahead;  // px from the runner
        int y;
        bool felled;
    };
    const Case cases[] = {
        {"close", 1, 100, 144, true},
        {"under the arc: missed", 1, 200, 144, false},
        {"on the way down", 2, 520, 144, true},
        {"an elite floating", 4, 300, 144, true},
        {"a bomber up on a plank", 3, 420, 264, true},
        {"shots pass through kind 5", 5, 300, 144, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RunMap m = RunMap::ground(200);
        int x = 240 + c.ahead;
        m.enemies = {{x - x % 24, c.y, c.kind}};
        start(m);
        stepFrames(1);  // on screen
        look();
        ASSERT_EQ(outlook.targetCount(), 1);
        Outlook::Shot shot = outlook.aim(player()->getMapX(), player()->getMapY());
        if (!c.felled) {
            EXPECT_EQ(shot.target, -1);
            // And the game agrees: a bullet fired now leaves it standing.
            const Enemy* e = outlook.target(0).enemy;
            keys()->keyPressed(kKeyAttack);
            stepFrames(15);
            EXPECT_FALSE(e->isDying());
        } else {
            ASSERT_EQ(shot.target, 0);
            const Enemy* e = outlook.target(0).enemy;
            keys()->keyPressed(kKeyAttack);
            int frames = 0;
            while (!e->isDying() && frames < 60) {
                stepFrames(1);
                ++frames;
            }
            EXPECT_EQ(frames, shot.frame);
        }
        endRun();
    }
}

TEST_F(OutlookTest, APersonKnowsOnlyTheScreenAndEachNewThingAfterItsReactionTime) {
    RunMap m = RunMap::ground(200);
    m.enemies = {{1200, 144, 1}};
    start(m);
    Outlook person;
    person.setSight({8, true});
    int machineAt = -1;
    int personAt = -1;
    int leftWhenKnown = 0;
    for (int frame = 0; frame < 120 && personAt < 0; ++frame) {
        look();
        GameMap* map = GameMap::DefaultInstance;
        ground.follow(map->getCurrentMap(), map->getMapId());
        person.look(ground, *world(), *player(), game(), now(), {});
        if (machineAt < 0 && outlook.targetCount() == 1) {
            machineAt = frame;
        }
        if (person.targetCount() == 1) {
            personAt = frame;
            leftWhenKnown =
                Outlook::boxOf(*person.target(0).enemy).left - GameCamera::getInstance()->getX();
        }
        stepFrames(1);
    }
    ASSERT_GE(machineAt, 0);
    ASSERT_GE(personAt, 0);
    EXPECT_LT(machineAt, personAt) << "the machine knows it before it is on screen";
    // Eight frames after its box met the right edge, the screen and the runner each moved 8 px
    // a frame towards it.
    EXPECT_LE(leftWhenKnown, 800 - 8 * 8);
    EXPECT_GT(leftWhenKnown, 800 - 9 * 8);
}

TEST_F(OutlookTest, TheBulletsInFlightAreCountedOnAndNoSecondShotIsWasted) {
    RunMap m = RunMap::ground(200);
    m.enemies = {{624, 144, 1}};
    start(m);
    stepFrames(1);
    look();
    Outlook::Shot first = outlook.aim(player()->getMapX(), player()->getMapY());
    ASSERT_EQ(first.target, 0);
    keys()->keyPressed(kKeyAttack);
    stepFrames(1);
    look();
    EXPECT_EQ(outlook.target(0).fallsAt, first.frame - 1) << "the bullet in flight fells it";
    EXPECT_EQ(outlook.standing(), 0);
    EXPECT_EQ(outlook.aim(player()->getMapX(), player()->getMapY()).target, -1);
}

TEST_F(OutlookTest, ThePlannerFindsItsWayOrSaysWhyNot) {
    struct Case {
        const char* what;
        RunMap map;
        bool through;
    };
    RunMap ghost = RunMap::ground(200);
    ghost.enemies = {{600, 144, 5}};
    RunMap standing = RunMap::ground(200);
    standing.enemies = {{600, 144, 1}};  // not shot here: jumped over
    RunMap twoGaps = RunMap::ground(200);
    twoGaps.gap(30, 35).gap(44, 48);
    RunMap tower = RunMap::ground(200);
    tower.wall(40, 12);
    const Case cases[] = {
        {"a gap of six columns, then five", twoGaps, true},
        {"over an enemy that bullets pass through", ghost, true},
        {"over an enemy standing", standing, true},
        {"a wall higher than any jump", tower, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        start(c.map);
        EXPECT_EQ(drive(1300, 200), c.through);
        endRun();
    }
}

TEST_F(OutlookTest, WithNoWayThroughThePlannerSaysWhatEndsIt) {
    RunMap tower = RunMap::ground(200);
    tower.wall(30, 12);
    start(tower);
    stepFrames(50);
    look();
    JumpPlanner::Choice c = planner.decide(RunnerModel::of(*player(), 1), ground, outlook, 0);
    EXPECT_FALSE(c.safe);
    EXPECT_FALSE(c.hit) << "the wall, not an enemy";

    RunMap crowd = RunMap::ground(200);
    crowd.enemies = {{456, 144, 5}, {480, 144, 5}, {504, 144, 5}, {528, 144, 5}, {552, 144, 5},
                     {576, 144, 5}, {600, 144, 5}, {624, 144, 5}, {648, 144, 5}};
    endRun();
    start(crowd);
    stepFrames(10);
    look();
    c = planner.decide(RunnerModel::of(*player(), 1), ground, outlook, 0);
    EXPECT_FALSE(c.safe);
    EXPECT_TRUE(c.hit) << "a hit, which a firecracker would pay for";
}

}  // namespace
}  // namespace ld::test
