/*
 * Runs a level's world on small hand-written maps and checks what the runner, enemies, items and
 * projectiles do to each other, to the score and to the saved counts. A test usually writes a map,
 * builds the run scene from it, puts objects at chosen distances from a runner held still, and
 * steps single frames so that each meeting happens in a known frame. The world settles its own
 * side of a meeting at once and queues events for the driver, which acts on them later in the
 * frame; some tests call the two halves separately. World, runner, camera and projectile pool are
 * reached through statics, so a test that loops over cases ends each run before it starts the
 * next.
 */
#include "run/LogicManager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "RunFixture.h"
#include "platform/tilemap/TMXTiledMap.h"
#include "world/GameEffect.h"
#include "world/ReducedFlashing.h"
#include "world/RunHooks.h"
#include "world/SkillEffect.h"
#include "world/TextEffect.h"

namespace ld {
namespace {

// The tests share these helpers for starting a run, placing what the runner meets and counting the
// effects that appear. The helpers that reach into the world or its layers work only between
// startRun and endRun, because the statics behind them belong to the running scene.
class LogicManagerTest : public test::RunFixture {
protected:
    void SetUp() override {
        RunFixture::SetUp();
        // Gives map 1 a default file of bare ground. A test with its own objects overwrites the
        // file, and has to do so before startRun, because the objects are read while the scene is
        // built.
        writeMap(1, test::RunMap::ground(200));
    }

    // Starts a run on a level whose map holds these objects, the runner held still at x 152
    // after one frame, so that the tests place what meets it.
    void startWith(const test::RunMap& m, int role = 1) {
        writeMap(1, m);
        startRun(1, role);
        // The runner starts at x 144 and covers 8 pixels a frame, so this one frame takes it to
        // 152. Holding it only afterwards lets the first frame run as usual and then keeps later
        // offsets from the runner exact.
        stepFrames(1);
        player()->hold(true);
    }
    // Puts enemy i at (dx, dy) from the runner; it joins the screen in the next frame.
    static Enemy* placeEnemy(size_t i, int dx, int dy) {
        Enemy* e = enemy(i);
        e->setMapXY(player()->getMapX() + dx, player()->getMapY() + dy);
        return e;
    }
    // A shot from just behind and below the enemy's box meets it in its first step.
    static void shootAt(Enemy* e, bool advanced) {
        // The start point is taken from the box as it is now, so move the enemy first and shoot
        // afterwards. The shot begins 10 pixels left of the box's origin and 10 above it, cut to
        // whole pixels.
        EdgeBox box = e->getCollisionRect();
        int x = static_cast<int>(box.origin.x) - 10;
        int y = static_cast<int>(box.origin.y) + 10;
        SkillManage* skills = SkillManage::getInstance();
        if (advanced) {
            skills->fireAdvancedBullet(x, y);
        } else {
            skills->fireCommomBullet(x, y);
        }
    }
    // The pointer is borrowed from the world's list for the map being shown. After a map change
    // the same index can mean another object, so ask again; at() throws if the map has fewer
    // objects.
    static Enemy* enemy(size_t i) { return world()->getEnemies().at(i).get(); }
    static GameItem* item(size_t i) { return world()->getItems().at(i).get(); }
    // Counts the blast effects in both the object and the effect layer, told apart from other
    // effects by their animation name. The cast gives null for other nodes, and the && then keeps
    // the name from being read.
    static int blasts() {
        int n = 0;
        for (ld::Node* layer : {GameMap::DefaultInstance->getObjectLayer(),
                                GameMap::DefaultInstance->getEffectLayer()}) {
            for (const auto& c : layer->getChildren()) {
                auto* e = dynamic_cast<GameEffect*>(c.get());
                n += e && e->getAnimationName() == "roleDaoDanEffectA" ? 1 : 0;
            }
        }
        return n;
    }
    static int popUps() {
        int n = 0;
        for (const auto& c : GameMap::DefaultInstance->getEffectLayer()->getChildren()) {
            n += dynamic_cast<TextEffect*>(c.get()) ? 1 : 0;
        }
        return n;
    }
};

TEST_F(LogicManagerTest, ObjectsComeFromTheMapsGroupsSnappedToTheTileGrid) {
    test::RunMap m = test::RunMap::ground(200);
    // Positions round down to whole tiles of 24 pixels: 250 / 24 is 10.4, so x becomes 240, and
    // 150 becomes 144. Code 13 stands for kind 3, while 1 and 5 are taken as they are.
    m.enemies = {{250, 150, 1}, {400, 144, 13}, {500, 144, 5}};
    m.items = {{300, 170, 4}, {350, 144, 8}, {360, 144, 42}};
    writeMap(1, m);
    // Item kind 42 has no picture: it is left out.
    startRun(1);
    ASSERT_EQ(world()->getEnemies().size(), 3u);
    EXPECT_EQ(enemy(0)->getMapX(), 240);
    EXPECT_EQ(enemy(0)->getMapY(), 144);
    EXPECT_EQ(enemy(1)->getKind(), 3) << "codes above 10 are the kind + 10";
    EXPECT_EQ(enemy(2)->getKind(), 5);
    ASSERT_EQ(world()->getItems().size(), 2u);
    EXPECT_EQ(item(0)->getMapX(), 288);
    EXPECT_EQ(item(0)->getMapY(), 168);
    // The index is the item's place in the map's group counted from 1, so the second item has 2.
    EXPECT_EQ(item(1)->getIndex(), 2);
    EXPECT_EQ(player()->getParent(), GameMap::DefaultInstance->getObjectLayer());
}

TEST_F(LogicManagerTest, AnEnemyMetCostsAFirecrackerOrTheRun) {
    // One row per way of paying for the meeting. The columns from dead on are what must hold one
    // frame later.
    struct Case {
        int role;
        int daoDan;
        bool shield;
        bool dead;
        int daoDanAfter;
        int dying;  // of the two enemies on screen
    };
    const Case cases[] = {
        {1, 3, false, false, 2, 2},  // the clear kills every enemy on screen
        {1, 0, false, true, 0, 0},
        {3, 0, false, false, 0, 2},  // role 3's free clear, once
        {1, 3, true, false, 3, 1},   // the shield kills only the one met
    };
    for (const Case& c : cases) {
        UserData::saveDaoDanCount(c.daoDan);
        // Gives the profile the free clear that the row for role 3 uses up; hasRole3AllClear must
        // be false afterwards.
        if (c.role == 3) {
            profile()->setRole3Resurgence();
        }
        test::RunMap m = test::RunMap::ground(200);
        // Both enemies start at x 2400, far beyond the view, so that nothing meets the runner in
        // the frame startWith steps. They are then moved to 10 pixels from the runner, which is a
        // meeting, and to 400, which is on screen but out of touch.
        m.enemies = {{2400, 144, 1}, {2400, 144, 2}};
        startWith(m, c.role);
        placeEnemy(0, 10, 0);
        placeEnemy(1, 400, 0);
        if (c.shield) {
            player()->setInvincible(true, 5000);
        }
        int score = profile()->getScore();
        stepFrames(1);
        EXPECT_EQ(player()->isDead(), c.dead) << c.role << c.daoDan << c.shield;
        EXPECT_EQ(profile()->getDaoDan(), c.daoDanAfter);
        EXPECT_EQ(UserData::getDaoDanCount(), c.daoDanAfter);
        EXPECT_EQ((enemy(0)->isDying() ? 1 : 0) + (enemy(1)->isDying() ? 1 : 0), c.dying);
        // Each kill here is worth a flat 300, at 10 pixels as at 400, unlike bullet kills, which
        // score by distance. With both enemies dying the score rises by 600.
        EXPECT_EQ(profile()->getScore() - score, 300 * c.dying);
        // A clear leaves one blast per enemy killed, while a kill by the shield leaves none.
        EXPECT_EQ(blasts(), c.shield ? 0 : c.dying);
        if (c.role == 3) {
            EXPECT_FALSE(profile()->hasRole3AllClear());
        }
        endRun();
    }
}

TEST_F(LogicManagerTest, WhileSprintingEnemiesAndTheirShotsPassThroughButBulletsStillKill) {
    test::RunMap m = test::RunMap::ground(200);
    m.enemies = {{2400, 144, 1}, {456, 144, 2}};
    startWith(m);
    // Enemy 0, the bomb and the missile are all put within reach of the runner for the same frame,
    // so one step shows that a sprint ignores all three. Enemy 1 stays at x 456 as the bullet's
    // target.
    placeEnemy(0, 10, 0);
    player()->startSprint(1);
    SkillManage* skills = SkillManage::getInstance();
    skills->fireBomb(player()->getMapX() + 20, player()->getMapY() + 40);
    skills->getEnemyGMissiles()[0]->releaseSkill(player()->getMapX() + 40, player()->getMapY());
    shootAt(enemy(1), false);
    stepFrames(1);
    EXPECT_FALSE(player()->isDead());
    EXPECT_FALSE(enemy(0)->isDying());
    EXPECT_TRUE(enemy(1)->isDying());
    // Still in flight means the sprint did not use the shots up: they pass through and do not
    // explode.
    EXPECT_FALSE(skills->getBombs()[0]->isIdle());
    EXPECT_FALSE(skills->getEnemyGMissiles()[0]->isIdle());
}

TEST_F(LogicManagerTest, EnemyShotsMeetTheShieldOrCostAFirecracker) {
    struct Case {
        bool missile;
        bool shield;
        int daoDan;
        bool dead;
        bool shotGone;
    };
    // The shield treats the two shots differently: a bomb stays in flight and a missile is used
    // up, yet neither costs a firecracker. Without the shield both shots are used up, whether a
    // firecracker or the run pays.
    const Case cases[] = {
        {false, false, 1, false, true},  // a bomb is paid for once, then it is gone
        {false, true, 1, false, false},  // the shield lets a bomb fall through
        {false, false, 0, true, true},  {true, false, 1, false, true},
        {true, true, 1, false, true},  // a missile explodes on the shield
        {true, false, 0, true, true},
    };
    for (const Case& c : cases) {
        UserData::saveDaoDanCount(c.daoDan);
        startWith(test::RunMap::ground(200));
        if (c.shield) {
            player()->setInvincible(true, 5000);
        }
        SkillManage* skills = SkillManage::getInstance();
        SkillBase* shot = nullptr;
        if (c.missile) {
            shot = skills->getEnemyGMissiles()[1].get();
            shot->releaseSkill(player()->getMapX() + 40, player()->getMapY() + 10);
        } else {
            skills->fireBomb(player()->getMapX() + 20, player()->getMapY() + 40);
            shot = skills->getBombs()[0].get();
        }
        stepFrames(1);
        EXPECT_EQ(player()->isDead(), c.dead) << c.missile << c.shield << c.daoDan;
        EXPECT_EQ(shot->isIdle(), c.shotGone) << c.missile << c.shield << c.daoDan;
        // The condition covers the shield and an empty count together: nothing is paid in either
        // case, so a count of 0 is expected to stay 0 and not become -1. Only an unshielded runner
        // with 1 firecracker goes to 0.
        EXPECT_EQ(profile()->getDaoDan(), c.shield || c.daoDan == 0 ? c.daoDan : c.daoDan - 1);
        // A second frame with the runner still in the same place would charge again if the shot
        // stayed active after its hit.
        stepFrames(1);
        EXPECT_EQ(profile()->getDaoDan(), c.shield || c.daoDan == 0 ? c.daoDan : c.daoDan - 1)
            << "the same shot is not paid for twice";
        endRun();
    }
}

TEST_F(LogicManagerTest, BulletKillsScoreByDistanceAndAdvancedKillsCountTwice) {
    struct Case {
        int kind;
        int dx;  // enemy x − runner x
        int dy;
        bool advanced;
        int kills;
        int points;
    };
    // Distance is the larger of the two offsets in whole tiles of 24 pixels, rounded down. An
    // offset of (72, 90) gives 3 and 3.75, so 3 tiles and 100 points; (72, 100) gives 3 and 4.17,
    // so 4 tiles and 50 points.
    const Case cases[] = {
        {1, 48, 0, false, 1, 200},    // two tiles
        {5, 48, 0, false, 0, 0},      // bullets pass through kind 5
        {4, 200, 100, false, 1, 50},  // eight tiles
        {3, 72, 90, true, 2, 100},    // max(3, 3) tiles; an advanced kill counts twice
        {3, 72, 100, false, 1, 50},   // max(3, 4) tiles
        {2, 100, 30, false, 1, 50},   // four tiles
    };
    for (const Case& c : cases) {
        // One enemy of the kind, placed by hand and on screen.
        test::RunMap m = test::RunMap::ground(200);
        m.enemies = {{0, 144, c.kind}};
        startWith(m);
        Enemy* e = placeEnemy(0, c.dx, c.dy);
        player()->startSprint(1);  // nothing here is about meeting the runner
        // This frame brings the enemy on screen before the shot is fired. The score is read after
        // it, so that only the bullet's frame is measured.
        stepFrames(1);
        ASSERT_TRUE(e->getIsAppear());
        int score = profile()->getScore();
        SkillManage* skills = SkillManage::getInstance();
        shootAt(e, c.advanced);
        stepFrames(1);
        // The kill count is compared as it stands and not as a difference, so it has to begin at 0
        // in every run, even though the profile object outlives the run.
        EXPECT_EQ(profile()->killCount, c.kills) << c.kind << " " << c.dx;
        EXPECT_EQ(profile()->getScore() - score, c.points) << c.kind << " " << c.dx;
        // For kind 5 the bullet must still be flying, which shows that it passed through and was
        // not spent without a kill.
        EXPECT_EQ(skills->countInFlight(), c.kills ? 0 : 1) << "a hit bullet explodes";
        endRun();
    }
}

TEST_F(LogicManagerTest, TwoBulletsInOneFrameKillTwice) {
    test::RunMap m = test::RunMap::ground(200);
    m.enemies = {{456, 144, 1}};
    startWith(m);
    // Both bullets start at the same point and reach the enemy in the same step. The second still
    // counts although the first has already killed the enemy, so the count is 2 for one enemy.
    shootAt(enemy(0), false);
    shootAt(enemy(0), false);
    stepFrames(1);
    EXPECT_EQ(profile()->killCount, 2);
}

TEST_F(LogicManagerTest, TheMagnetDrawsInWhatIsWithin399PixelsOnScreen) {
    test::RunMap m = test::RunMap::ground(200);
    m.items = {{0, 200, 4}, {0, 200, 6}, {0, 200, 1}, {0, 200, 13}};
    startWith(m);
    // The runner has to move here, so the distances are taken from where it will be after the
    // frame: 152 + 8 = 160. Measured from 152, the item meant to lie at 399 would be 407 away.
    player()->hold(false);
    player()->setMagnet(true, 5000);
    int x = player()->getMapX() + 8;  // where the runner is after the coming frame
    item(0)->setMapXY(x + 399, 300);
    // At 400 pixels this item is one past the limit but still well inside the view, so it is the
    // distance that keeps it from being drawn in.
    item(1)->setMapXY(x + 400, 300);
    item(2)->setMapXY(x + 100, 300);
    item(3)->setMapXY(x - 50, 300);
    stepFrames(1);
    EXPECT_FALSE(item(0)->getIsExist());
    EXPECT_FALSE(item(0)->getReappearSign()) << "drawn in is taken";
    EXPECT_TRUE(item(1)->getIsExist());
    EXPECT_TRUE(item(2)->getIsExist()) << "spread bullets are never drawn in";
    EXPECT_FALSE(item(3)->getIsExist()) << "behind the runner as well";
    EXPECT_EQ(profile()->getRedBag(), 10);
    // Only the two items drawn in may add points, 60 together. The remainder leaves whole
    // thousands out of the comparison.
    EXPECT_EQ(profile()->getScore() % 1000, 10 + 50);
}

TEST_F(LogicManagerTest, ARedPacketTouchedFliesToTheCounter) {
    test::RunMap m = test::RunMap::ground(200);
    m.items = {{168, 144, 4}};
    startWith(m);
    stepFrames(1);
    EXPECT_FALSE(item(0)->getIsExist());
    EXPECT_FALSE(item(0)->getIsAppear());
    EXPECT_FALSE(item(0)->getReappearSign());
    EXPECT_EQ(profile()->getRedBag(), 10);
    int flying = 0;
    // The item itself is gone from the screen by now; what travels to the counter is a separate
    // text effect in the object layer, and there must be exactly one.
    for (const auto& c : GameMap::DefaultInstance->getObjectLayer()->getChildren()) {
        flying += dynamic_cast<TextEffect*>(c.get()) ? 1 : 0;
    }
    EXPECT_EQ(flying, 1);
}

TEST_F(LogicManagerTest, TheFirecrackerKeyClearsOnceAndSparesTheDying) {
    UserData::saveDaoDanCount(2);
    test::RunMap m = test::RunMap::ground(200);
    m.enemies = {{456, 144, 1}, {600, 144, 2}};
    startWith(m);
    stepUntilClock(544);
    // Enemy 0 is made to die before the key is pressed, and the kill count is read after that, so
    // the clear has only enemy 1 left to count and to blast.
    enemy(0)->setDie(0);
    int kills = profile()->killCount;
    press(kKeyDaoDan);
    stepFrames(1);
    EXPECT_EQ(profile()->getDaoDan(), 1) << "the key pays, the clear does not pay again";
    EXPECT_EQ(profile()->killCount, kills + 1);
    EXPECT_TRUE(enemy(1)->isDying());
    EXPECT_EQ(blasts(), 1);
}

// Every blast, flash and ring a firecracker sets off, at its brightest over the frames after.
TEST_F(LogicManagerTest, ReducedFlashingDrawsTheWholeScreenClearFaint) {
    // A std::function, because the lambda calls itself through the captured name. An invisible
    // node ends the walk for its whole subtree, so children of hidden parents do not count.
    std::function<void(Node*, int&, int&)> brightest = [&](Node* n, int& peak, int& shown) {
        if (!n->isVisible()) {
            return;
        }
        if (dynamic_cast<GameEffect*>(n) || dynamic_cast<SkillEffectA*>(n)) {
            peak = std::max<int>(peak, n->getDisplayedOpacity());
            // The count adds up over all the frames scanned: a node seen in five frames counts
            // five times.
            ++shown;
        }
        for (const auto& c : n->getChildren()) {
            brightest(c.get(), peak, shown);
        }
    };
    for (bool reduced : {false, true}) {
        SCOPED_TRACE(reduced ? "reduced" : "full");
        UserData::saveReduceFlashing(reduced);
        UserData::saveDaoDanCount(2);
        test::RunMap m = test::RunMap::ground(200);
        m.enemies = {{456, 144, 1}, {600, 144, 2}};
        startWith(m);
        stepUntilClock(544);
        press(kKeyDaoDan);
        int peak = 0;
        int shown = 0;
        // The effects fade in and out at different times, so the peak is taken over 20 frames and
        // not read from a single one.
        for (int frame = 0; frame < 20; ++frame) {
            stepFrames(1);
            brightest(runScene, peak, shown);
        }
        EXPECT_GE(shown, 4) << "two blasts, the flash and the ring";
        EXPECT_EQ(peak, reduced ? ReducedFlashing::kPeakOpacity : 255);
        endRun();
    }
}

TEST_F(LogicManagerTest, RevivalAtTheLastPointBehindTheRunner) {
    struct Case {
        std::vector<test::RunMap::Object> points;
        bool group;
        int deathX;
        int x;
        int y;
    };
    // The last point at or behind the place of death wins, snapped to the tile grid: a death at
    // 500 picks 480, and a point exactly at 480 still counts for a death at 480. The runner comes
    // back four tiles above the point, 144 + 96 = 240.
    const Case cases[] = {
        {{{96, 144, 0}, {480, 150, 0}, {960, 144, 0}}, true, 500, 480, 144 + 96},
        {{{96, 144, 0}, {480, 144, 0}}, true, 480, 480, 240},
        {{{200, 144, 0}}, true, 150, 144, 240},  // none behind: the start point
        {{}, false, 700, 144, 240},              // no group at all
    };
    for (const Case& c : cases) {
        test::RunMap m = test::RunMap::ground(200);
        m.revives = c.points;
        m.withRevives = c.group;
        startWith(m);
        // A missile in flight, a dead runner and a paused driver are set up first, so that the
        // checks below show all three undone. No frame is stepped after the revival, so the
        // position is exactly the one it was given.
        SkillManage::getInstance()->getEnemyGMissiles()[2]->releaseSkill(700, 150);
        player()->setLocalPlayerDie();
        driver()->setGamePause(true);
        world()->restorationMainActor(c.deathX, 144);
        // The restoration leaves part of its work to the driver as events; this call carries it
        // out without running a frame.
        driver()->actOnWorldEvents();
        EXPECT_EQ(player()->getMapX(), c.x) << c.deathX;
        EXPECT_EQ(player()->getMapY(), c.y) << c.deathX;
        EXPECT_FALSE(player()->isDead());
        EXPECT_EQ(player()->getMainActorState(), kStateRiseToSprint);
        EXPECT_FALSE(driver()->isPaused());
        EXPECT_EQ(SkillManage::getInstance()->countInFlight(), 0);
        endRun();
    }
}

TEST_F(LogicManagerTest, ObjectsAreKeptPerMapAndComeBackUnlessTheAwardMapIsOnEitherSide) {
    test::RunMap m = test::RunMap::ground(200);
    m.enemies = {{456, 144, 1}};
    m.items = {{456, 300, 6}};
    startWith(m);
    // Kept only to compare addresses: the same enemy object must come back with the map, not an
    // equal one built anew.
    const Enemy* first = enemy(0);
    item(0)->setIsExist(false);
    item(0)->setReappearSign(0);
    enemy(0)->setReappearSign(0);

    // A map without a file of its own: no objects, never the last map's.
    world()->chanageGameLevelMap(2, 1);
    EXPECT_TRUE(world()->getEnemies().empty());
    EXPECT_TRUE(world()->getItems().empty());
    world()->chanageGameLevelMap(1, 2);
    ASSERT_EQ(world()->getEnemies().size(), 1u);
    EXPECT_EQ(enemy(0), first) << "built once and kept";
    EXPECT_TRUE(item(0)->getIsExist());
    EXPECT_TRUE(item(0)->getReappearSign()) << "back on an ordinary map";

    // To the award map and back: what was taken stays taken.
    item(0)->setIsExist(false);
    item(0)->setReappearSign(0);
    world()->chanageGameLevelMap(CustomMap::kAwardMapId, 1);
    world()->chanageGameLevelMap(1, CustomMap::kAwardMapId);
    EXPECT_FALSE(item(0)->getReappearSign());
    // The start counts as one map shown and the four changes add one each, so returning to a map
    // counts again.
    EXPECT_EQ(world()->getMapsShown(), 5);
}

TEST_F(LogicManagerTest, EnemyShotsStayBehindWhenTheAwardMapComesAndTheRunnersGoOn) {
    // The same three shots, a bomb, a missile and the runner's bullet, go through both kinds of
    // change. An ordinary map keeps all 3 in flight; the award map keeps only the bullet.
    for (int to : {CustomMap::kAwardMapId, 2}) {
        writeMap(2, test::RunMap::ground(200));
        startWith(test::RunMap::ground(200));
        SkillManage* skills = SkillManage::getInstance();
        skills->fireBomb(player()->getMapX() + 20, player()->getMapY() + 40);
        skills->getEnemyGMissiles()[0]->releaseSkill(player()->getMapX() + 300,
                                                     player()->getMapY());
        ASSERT_TRUE(skills->fireCommomBullet(player()->getMapX() + 80, player()->getMapY()));
        // The change is made directly, with no frame between, so a shot can only have gone because
        // of the change itself.
        world()->chanageGameLevelMap(to, 1);
        bool award = to == CustomMap::kAwardMapId;
        EXPECT_EQ(skills->getBombs()[0]->isIdle(), award) << to;
        EXPECT_EQ(skills->getEnemyGMissiles()[0]->isIdle(), award) << to;
        EXPECT_EQ(skills->countInFlight(), award ? 1 : 3) << "the runner's bullet flies on";
        endRun();
    }
}

// While the view scrolls, the tiles, the enemies and the runner are all drawn by this frame's
// camera: none of them a step behind the others.
TEST_F(LogicManagerTest, EverythingOnScreenIsDrawnWhereTheCameraIsThisFrame) {
    test::RunMap m = test::RunMap::ground(200);
    for (int x = 600; x < 4000; x += 240) {
        m.enemies.push_back({x, 400, 1});  // above the runner's reach
    }
    writeMap(1, m);
    // Started without startWith, because the runner must keep running for the view to scroll. The
    // map is 4800 pixels wide, so 120 frames at 8 pixels do not reach its end.
    startRun(1);
    GameCamera* camera = GameCamera::getInstance();
    int checked = 0;
    for (int frame = 0; frame < 120; ++frame) {
        int before = camera->getX();
        stepFrames(1);
        // A frame in which the camera stood still could not show a lag, as old and new positions
        // would agree. The count of frames checked makes sure that more than half of them did
        // scroll.
        if (camera->getX() == before) {
            continue;
        }
        ++checked;
        ASSERT_EQ(GameMap::DefaultInstance->getCurrentMap()->getPositionX(), -camera->getX())
            << "frame " << frame;
        EXPECT_EQ(player()->getPositionX(), camera->mapToScreenX(player()->getMapX()));
        for (const auto& e : world()->getEnemies()) {
            if (e->getIsAppear()) {
                // Exact equality is meant: an enemy drawn by the last frame's camera would be a
                // whole camera step off.
                ASSERT_EQ(e->getPositionX(), camera->mapToScreenX(e->getMapX()))
                    << "frame " << frame << ", enemy at " << e->getMapX();
            }
        }
    }
    EXPECT_GT(checked, 60);
    EXPECT_FALSE(player()->isDead());
}

TEST_F(LogicManagerTest, TheEndlessChainShowsEachSlotsObjectsAndPlacesTheRunnerAtItsStart) {
    StdLevelProvider::Records rows;
    for (int id = 1; id <= 20; ++id) {
        auto level = std::make_unique<StdLevel>();
        level->id = id;
        level->star = id <= 7 ? 1 : id <= 16 ? 2 : 3;
        rows.push_back(std::move(level));
        // 45 columns: the next map comes when the camera is at 1080 − 816 = 264. An enemy
        // far ahead tells the maps apart.
        test::RunMap m = test::RunMap::ground(45);
        m.enemies = {{1000, 144, 1}};
        m.items = {{600 + 24 * id, 300, 6}};
        writeMap(id, m);
    }
    // Replaces the level table the fixture installed, which has a single row. It must be in place
    // before startRun, since the endless mode builds its slots from it at the start.
    GameData::install(GameData::pStdLevelProvider,
                      std::make_unique<StdLevelProvider>(std::move(rows)));
    startRun(1, 1, 2);
    ASSERT_EQ(world()->getEnemyCache().size(), 5u) << "the five slots, built at the start";
    const GameItem* firstItem = item(0);
    int frames = 0;
    // The limit of 200 frames ends the loop if the map never changes; the checks below then fail
    // instead of the test hanging.
    while (GameMap::DefaultInstance->getMapId() == 1 && frames < 200) {
        stepFrames(1);
        ++frames;
    }
    EXPECT_EQ(GameMap::DefaultInstance->getMapId(), 2);
    // 33 frames bring the camera to 264, and the map with it in the same step.
    EXPECT_EQ(frames, 33);
    EXPECT_NE(item(0), firstItem);
    EXPECT_EQ(world()->getEnemyCache().size(), 5u);
    // The new map begins afresh: the runner is back at the start x and the camera at 0, not
    // carried on from 264.
    EXPECT_EQ(player()->getMapX(), 144);
    EXPECT_EQ(GameCamera::getInstance()->getX(), 0);
    EXPECT_EQ(world()->getMapsShown(), 2);
}

TEST_F(LogicManagerTest, TheStepReportsWhatTheRunActsOnAndTheDriverActsInThatOrder) {
    // With no firecracker to pay, the enemy met ends the run, which gives the last event in the
    // list.
    UserData::saveDaoDanCount(0);
    test::RunMap m = test::RunMap::ground(200);
    m.items = {{2400, 144, 4}};
    m.enemies = {{2400, 144, 1}};
    startWith(m);
    item(0)->setMapXY(player()->getMapX() + 16, player()->getMapY());
    placeEnemy(0, 10, 0);
    // Calls the world's step alone, so the driver has no chance to act and the queue can be looked
    // at.
    world()->update(0);
    // The world's side is done at once: the rest of the step sees it.
    EXPECT_TRUE(player()->isDead());
    EXPECT_FALSE(item(0)->getIsExist());
    // What lies above the world waits for the driver.
    EXPECT_EQ(profile()->getRedBag(), 0);
    EXPECT_FALSE(driver()->isPaused());
    EXPECT_FALSE(driver()->isShaking());
    std::vector<RunEvent> posted;
    // Draining empties the queue, so the events are copied here and posted again in the same order
    // below for the driver to act on.
    world()->events().drain([&](const RunEvent& e) { posted.push_back(e); });
    std::vector<std::pair<RunEvent::Kind, int>> kinds;
    for (const RunEvent& e : posted) {
        kinds.emplace_back(e.kind, e.a);
    }
    // Order matters: the packet is reported before the death, so an item touched in the runner's
    // last step still counts.
    EXPECT_EQ(kinds, (std::vector<std::pair<RunEvent::Kind, int>>{
                         {RunEvent::Kind::ItemTaken, kItemRedPacket},
                         {RunEvent::Kind::MapShake, 1},
                         {RunEvent::Kind::RunnerDied, 0}}));
    for (const RunEvent& e : posted) {
        world()->events().post(e);
    }
    driver()->actOnWorldEvents();
    EXPECT_EQ(profile()->getRedBag(), 10);
    EXPECT_TRUE(driver()->isShaking());
    EXPECT_TRUE(world()->events().empty());
}

TEST_F(LogicManagerTest, TheRegistryLeavesNothingBehind) {
    test::RunMap m = test::RunMap::ground(200);
    m.enemies = {{456, 144, 1}};
    startWith(m);
    stepFrames(2);
    // This reference keeps the enemy alive after the run ends, so its parent can still be asked
    // for. The check before endRun makes sure it was attached to begin with.
    RefPtr<Enemy> kept = world()->getEnemies()[0];
    ASSERT_TRUE(kept->getParent());
    endRun();
    EXPECT_EQ(LogicManager::defineLogicManager, nullptr);
    EXPECT_EQ(LocalPlayer::defaultLocalPlayer, nullptr);
    EXPECT_EQ(RunHooks::boostFlag, nullptr);
    EXPECT_EQ(kept->getParent(), nullptr);
}

}  // namespace
}  // namespace ld
