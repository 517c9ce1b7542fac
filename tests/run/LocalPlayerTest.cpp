/*
 * Steps the runner through small generated maps and compares position, state, timers and sounds
 * with exact numbers. The usual path is to write a map, start a run, step one or more frames so
 * that the runner stands on the ground, then act and step on. Running covers 8 px a frame, a tile
 * is 24 px and the ground's top is at y 144, and most expected values follow from these. Loops
 * that wait for an event mostly carry a frame or clock limit, so a missing event ends in a failed
 * check and not in a hang.
 */
#include "run/LocalPlayer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "RunFixture.h"
#include "ui/CustomWindow.h"
#include "ui/GameNavigator.h"
#include "ui/UIBaseLayer.h"
#include "ui/UIManager.h"
#include "world/MDAnimation.h"

namespace ld {
namespace {

constexpr const char* kJumpSound = "sounds/roleJump.mp3";

class LocalPlayerTest : public test::RunFixture {
protected:
    void SetUp() override {
        RunFixture::SetUp();
        writeMap(1, test::RunMap::ground(200));
        // A stand-in for the death window, so that a death shows whether it asked for one.
        GameNavigator::setWinFactory(8, [] { return CustomWindow::create(); });
    }
    void TearDown() override {
        // The factory is static and would otherwise stay registered for tests that run later.
        GameNavigator::setWinFactory(8, {});
        RunFixture::TearDown();
    }

    struct Sample {
        int y;
        int state;
    };
    // Runs frames 1 … n, pressing jump before the listed frames; the runner's y and state
    // after each frame.
    std::vector<Sample> jumpRun(const std::vector<int>& presses, int n) {
        std::vector<Sample> out;
        for (int f = 1; f <= n; ++f) {
            // The press comes before the step, so it acts in frame f itself. Frames are counted
            // from this call: a second call starts at 1 again while the runner carries on from
            // where he was.
            if (std::find(presses.begin(), presses.end(), f) != presses.end()) {
                press(kKeyJump);
            }
            stepFrames(1);
            // Frame f ends up at index f - 1, which is why the callers add 1 to an index.
            out.push_back({player()->getMapY(), player()->getMainActorState()});
        }
        return out;
    }
    static int count(const std::vector<std::string>& v, const std::string& s) {
        return static_cast<int>(std::count(v.begin(), v.end(), s));
    }
    static bool deathWindowOpen() {
        // The window is looked up by its id as the tag; a missing layer counts as no window.
        return UIManager::normalLayer && UIManager::normalLayer->getChildByTag(8);
    }
};

TEST_F(LocalPlayerTest, JumpHeightsAndAirTimesByRoleAndJump) {
    // Frames from the first press; a press in the frame a jump would stop rising starts the
    // next one. Heights from the jump speeds: 13 slowing by 1 rises 91 px in 13 frames, 17
    // slowing by 2 rises 81 in 9 (and 1 px back in the 10th); falls gain 2 px a frame up to 22.
    struct Case {
        int role;
        std::vector<int> presses;
        int peakY;
        int peakFrame;
        int landFrame;
        int jumpSounds;
    };
    // First row: 144 + 91 = 235 in frame 13, and frame 14 rises by 0. Falls of 2, 4 … 18 take 90
    // px by frame 23, and frame 24 lands on 144. Second row: the press in frame 14 adds 81 to 235,
    // giving 316 in frame 22. Fifth row: the third jump starts from 315 and tops out at 396, the
    // fourth from 395 and rises 91 again, to 486.
    const Case cases[] = {
        {1, {1}, 235, 13, 24, 1},
        {1, {1, 14}, 316, 22, 36, 2},
        {1, {1, 14, 30}, 316, 22, 36, 2},  // a third press has no jump left
        {2, {1, 14, 24}, 396, 32, 50, 3},
        {3, {1, 14, 24, 34}, 486, 46, 68, 4},
        {3, {1, 14, 24, 34, 40}, 486, 46, 68, 4},
    };
    for (const Case& c : cases) {
        startRun(1, c.role);
        stepFrames(1);  // lands from the start placement
        // Cleared after the landing, so that the count below holds only this row's jumps.
        audio().clearCalls();
        auto samples = jumpRun(c.presses, 80);
        // Of equal heights max_element gives the first, so a top held for two frames, such as 13
        // and 14, counts as 13.
        auto peak = std::max_element(samples.begin(), samples.end(),
                                     [](const Sample& a, const Sample& b) { return a.y < b.y; });
        EXPECT_EQ(peak->y, c.peakY) << c.role << " " << c.presses.size();
        EXPECT_EQ(peak - samples.begin() + 1, c.peakFrame) << c.role << " " << c.presses.size();
        // Takes the first frame back in the run state. If the runner never lands, land stays 0,
        // which matches no row.
        int land = 0;
        for (size_t i = 1; i < samples.size() && !land; ++i) {
            if (samples[i].state == kStateRun) {
                land = static_cast<int>(i) + 1;
                EXPECT_EQ(samples[i].y, 144);
            }
        }
        EXPECT_EQ(land, c.landFrame) << c.role << " " << c.presses.size();
        EXPECT_EQ(count(effectsPlayed(), kJumpSound), c.jumpSounds);
        endRun();
    }
}

TEST_F(LocalPlayerTest, FallingSpeedGrowsByTwoUpToTwentyTwo) {
    startRun(1);
    stepFrames(1);
    // High enough for the whole sample: 13 frames fall 132 + 22 + 22 = 176 px, down to 224, still
    // above the ground at 144.
    player()->setMapXY(player()->getMapX(), 400);
    player()->startMoveDown();
    std::vector<int> speeds;
    for (int i = 0; i < 13; ++i) {
        stepFrames(1);
        speeds.push_back(player()->getVerticalSpeed());
    }
    EXPECT_EQ(speeds, (std::vector<int>{2, 4, 6, 8, 10, 12, 14, 16, 18, 20, 22, 22, 22}));
}

TEST_F(LocalPlayerTest, RoleTwoGlidesFromTheTopOfHerLastJumpWhileTheKeyIsHeld) {
    startRun(1, 2);
    stepFrames(1);
    // The two stretches make one sequence: 20 frames here, then a press in frame 24 overall. That
    // is the role 2 row of the jump table, which peaks in frame 32; the second stretch ends one
    // frame later, with the fall begun.
    jumpRun({1, 14}, 20);
    EXPECT_FALSE(player()->canGlide()) << "only the last jump ends in a glide";
    jumpRun({4}, 13);  // the third jump, pressed in frame 4 of this stretch, tops out
    EXPECT_TRUE(player()->canGlide());
    EXPECT_EQ(player()->getMainActorState(), kStateFall);

    keys()->keyPressed(kKeyJump);
    int y = player()->getMapY();
    for (int i = 1; i <= 5; ++i) {
        stepFrames(1);
        EXPECT_EQ(player()->getMainActorState(), kStateGlide);
        // A glide sinks by a steady 4 px a frame, 20 px over the five frames, where a fall would
        // gain speed.
        EXPECT_EQ(player()->getMapY(), y - 4 * i);
    }
    EXPECT_TRUE(keys()->isKeyDown(kKeyJump)) << "a glide keeps the key";
    keys()->keyRelease(kKeyJump);
    y = player()->getMapY();
    stepFrames(1);
    EXPECT_EQ(player()->getMainActorState(), kStateFall);
    // The fall after a glide starts over at 2 px and then 4, so 6 px are gone after two frames.
    EXPECT_EQ(player()->getMapY(), y - 2);
    stepFrames(1);
    EXPECT_EQ(player()->getMapY(), y - 6);
}

TEST_F(LocalPlayerTest, LandingSnapsToTheTopOfTheTile) {
    // Ground one tile lower than the start: its top is at 120.
    test::RunMap m = test::RunMap::ground(60);
    // Emptying this row leaves the next one down as the ground, 24 px lower. The fifth fall step
    // would be 10 px, from 124 to 114, which is below the top, so the runner is set to 120.
    for (auto& cell : m.terrain[14]) {
        cell = 0;
    }
    writeMap(1, m);
    startRun(1);
    std::vector<int> ys;
    for (int i = 0; i < 6; ++i) {
        stepFrames(1);
        ys.push_back(player()->getMapY());
    }
    // 144 − 2 − 4 − 6 − 8 = 124, then the step below the top snaps back to 120.
    EXPECT_EQ(ys, (std::vector<int>{142, 138, 132, 124, 120, 120}));
    EXPECT_EQ(player()->getMainActorState(), kStateRun);
}

TEST_F(LocalPlayerTest, AWallStopsTheRunnerUntilTheScreenPushesItOff) {
    writeMap(1, test::RunMap::ground(200).wall(20, 3));
    for (int role : {1, 3}) {
        // The revival is granted before the run and used up by it, as the last check for this role
        // shows.
        if (role == 3) {
            profile()->setRole3Resurgence();
        }
        startRun(1, role);
        int frames = 0;
        while (!player()->isStuck() && frames < 100) {
            stepFrames(1);
            ++frames;
        }
        ASSERT_TRUE(player()->isStuck());
        int x = player()->getMapX();
        // The upper probe, 83 px ahead at knee height, meets the wall's column first.
        EXPECT_EQ(x, 408);
        EXPECT_TRUE(driver()->isShaking());
        EXPECT_EQ(driver()->getShakeAmplitude(), 5);
        audio().clearCalls();
        stepFrames(25);
        EXPECT_EQ(player()->getMapX(), x) << "no forward motion at the wall";
        // The camera keeps its 8 px a frame while the runner stands. After 25 frames it is at 408
        // - 144 + 200 = 464, 56 px past him, and he still lives; the 26th frame decides.
        EXPECT_EQ(GameCamera::getInstance()->getX(), x - 144 + 25 * 8);
        EXPECT_FALSE(player()->isDead());
        stepFrames(1);
        if (role == 1) {
            EXPECT_TRUE(player()->isDead());
            EXPECT_TRUE(deathWindowOpen());
            EXPECT_TRUE(driver()->isPaused());
            EXPECT_EQ(count(effectsPlayed(), "sounds/maleDie.mp3"), 0) << "no sound at a wall";
        } else {
            EXPECT_FALSE(player()->isDead()) << "role 3 comes back once";
            EXPECT_FALSE(player()->isStuck());
            EXPECT_EQ(player()->getSprintKind(), 1);
            EXPECT_FALSE(profile()->hasRole3Resurgence());
        }
        endRun();
    }
}

TEST_F(LocalPlayerTest, AWallOnTheLastScreenIsTheEndAtOnce) {
    // 40 columns: the camera stops at 160 and the wall at x 720 is on its last screen.
    writeMap(1, test::RunMap::ground(40).wall(30, 3));
    startRun(1);
    while (!player()->isStuck() && now() < 5000) {
        stepFrames(1);
    }
    ASSERT_TRUE(player()->isStuck());
    stepFrames(1);
    EXPECT_TRUE(player()->isDead());
    EXPECT_TRUE(deathWindowOpen());
}

TEST_F(LocalPlayerTest, FallingOutOfTheMapIsDeathWithItsSound) {
    writeMap(1, test::RunMap::ground(200).gap(20, 27));
    for (int role : {2, 3}) {
        if (role == 3) {
            profile()->setRole3Resurgence();
        }
        startRun(1, role);
        // Until the fall ends the run, or role 3 has used her one revival.
        while (!player()->isDead() && (role == 2 || profile()->hasRole3Resurgence()) &&
               now() < 5000) {
            stepFrames(1);
        }
        if (role == 2) {
            EXPECT_TRUE(player()->isDead());
            // A fall plays the death sound, unlike a death at a wall.
            EXPECT_EQ(count(effectsPlayed(), "sounds/femaleDie.mp3"), 1);
            EXPECT_TRUE(deathWindowOpen());
            // Dead is dead once: another hit opens no second window.
            player()->setLocalPlayerDie();
            EXPECT_EQ(count(effectsPlayed(), "sounds/femaleDie.mp3"), 1);
            EXPECT_EQ(UIManager::normalLayer->getChildrenCount(), 1u);
        } else {
            EXPECT_FALSE(player()->isDead());
            EXPECT_EQ(player()->getMainActorState(), kStateRiseToSprint);
            EXPECT_EQ(player()->getMapY(), 144 + 96) << "no revival point: the start point";
        }
        endRun();
    }
}

TEST_F(LocalPlayerTest, SprintRisesRunsThreeTimesAsFastAndEndsInAFall) {
    test::RunMap m = test::RunMap::ground(400);
    writeMap(1, m);
    // Only the middle bonus is changed; the other two are passed back as they were.
    profile()->setRoleBonus(profile()->getRedBagBonus(), 0.2f, profile()->getScoreBonus());
    startRun(1);
    stepFrames(1);
    player()->startSprint(1);
    EXPECT_TRUE(player()->isInvincible());
    EXPECT_EQ(player()->getInvincibleEnd(), now() + 7000);
    std::vector<int> ys;
    for (int i = 0; i < 11; ++i) {
        stepFrames(1);
        ys.push_back(player()->getMapY());
    }
    // The steps are 4, 8, 12 and so on up to 32 px. The last would reach 352 + 32 = 384 and is cut
    // to 360, the height of the sprint.
    EXPECT_EQ(ys, (std::vector<int>{148, 156, 168, 184, 204, 228, 256, 288, 320, 352, 360}));
    EXPECT_EQ(player()->getMainActorState(), kStateSprint);
    // The sprint's time counts from the end of the rise, while the invincibility above counts from
    // startSprint.
    EXPECT_EQ(player()->getSprintEnd(), now() + 6000);
    EXPECT_EQ(player()->getMagnetEnd(), player()->getSprintEnd());
    EXPECT_FALSE(player()->getBody()->isVisible());
    ASSERT_TRUE(player()->getSprintEffect());

    int x = player()->getMapX();
    // The sprint swings between 336 and 360. The check in the loop keeps it from going lower, and
    // the one after the loop proves that 336 is really reached.
    int lowest = 360;
    for (int i = 0; i < 20; ++i) {
        stepFrames(1);
        lowest = std::min(lowest, player()->getMapY());
        EXPECT_GE(player()->getMapY(), 336);
        EXPECT_TRUE(player()->isBoosted());
    }
    // 24 px a frame, three times the running 8.
    EXPECT_EQ(player()->getMapX(), x + 20 * 24);
    EXPECT_EQ(lowest, 336);

    // Taking another sprint item restarts what is left, magnet included, without a rise.
    stepUntilClock(now() + 2000);
    // About 4000 is left at this point. The new end is 6000 from now, so the rest is dropped and
    // not added.
    player()->startSprint(1);
    EXPECT_EQ(player()->getSprintEnd(), now() + 6000);
    EXPECT_EQ(player()->getMagnetEnd(), now() + 6000);
    EXPECT_EQ(player()->getMainActorState(), kStateSprint);

    stepUntilClock(player()->getSprintEnd());
    stepFrames(1);
    EXPECT_EQ(player()->getMainActorState(), kStateFall);
    EXPECT_EQ(player()->getSprintKind(), 0);
    EXPECT_EQ(player()->getSprintEnd(), 0);
    EXPECT_TRUE(player()->getBody()->isVisible());
    EXPECT_EQ(player()->getSprintEffect(), nullptr);
    EXPECT_EQ(audio().currentMusic(), "sounds/backmainMenu.mp3");
}

TEST_F(LocalPlayerTest, LandingAfterASprintShakesOnlyWhereTheBoostSurvives) {
    // Solid ground clears the boost as the runner lands; a floor keeps it.
    for (int tile : {test::tmx::S, test::tmx::F}) {
        test::RunMap m = test::RunMap::ground(100);
        for (auto& cell : m.terrain[14]) {
            cell = tile;
        }
        writeMap(1, m);
        startRun(1);
        stepFrames(2);
        player()->boost();
        // Moving the runner does not make him fall; startMoveDown does that. The boost is given
        // first, so that it is there when he lands.
        player()->setMapXY(player()->getMapX(), 300);
        player()->startMoveDown();
        while (player()->getMainActorState() != kStateRun && now() < 3000) {
            stepFrames(1);
        }
        // Kind and strength are checked together, so a shake of another sort would not pass for
        // the landing's.
        bool shaken = driver()->isShaking() && driver()->getShakeKind() == 2 &&
                      driver()->getShakeAmplitude() == 2;
        EXPECT_EQ(shaken, tile == test::tmx::F) << tile;
        EXPECT_EQ(player()->isBoosted(), tile == test::tmx::F) << tile;
        endRun();
    }
}

TEST_F(LocalPlayerTest, AFlightLeavesForTheAwardMapAndComesBackToWhereItStarted) {
    writeMap(1, test::RunMap::ground(400));
    writeMap(CustomMap::kAwardMapId, test::RunMap::ground(45));
    startRun(1);
    stepFrames(5);
    int startX = player()->getMapX();
    player()->startFlight();
    // Map and x are saved as soon as the flight starts, before the rise, and this is the point the
    // award map leads back to.
    EXPECT_EQ(player()->getReturnMapId(), 1);
    EXPECT_EQ(player()->getSavedX(), startX);
    // The same 11 frames of rise as an ordinary sprint, but the sprint that follows lasts only
    // 1000.
    stepFrames(11);
    ASSERT_EQ(player()->getMainActorState(), kStateSprint);
    EXPECT_EQ(player()->getSprintEnd(), now() + 1000);
    stepUntilClock(player()->getSprintEnd() + 32);
    EXPECT_EQ(player()->getMainActorState(), kStateLeaveForAward);
    EXPECT_TRUE(player()->isInFlight());

    // Rising off the top, the jump key does nothing.
    keys()->keyPressed(kKeyJump);
    int y = player()->getMapY();
    stepFrames(1);
    // The rise goes on at 12 px a frame with the key held, so the key starts neither a jump nor a
    // glide.
    EXPECT_EQ(player()->getMapY(), y + 12);
    EXPECT_EQ(player()->getMainActorState(), kStateLeaveForAward);
    keys()->keyRelease(kKeyJump);

    while (GameMap::DefaultInstance->getMapId() != CustomMap::kAwardMapId && now() < 10000) {
        stepFrames(1);
    }
    EXPECT_TRUE(player()->isOnAwardMap());
    EXPECT_FALSE(player()->isCountingDistance());
    EXPECT_FALSE(player()->isInvincible());
    EXPECT_EQ(player()->getMapY(), 144);
    EXPECT_EQ(UserData::getToDayInToAwardLevelCount(), 1);

    // The award map's end leads back to the saved point of the level map.
    while (GameMap::DefaultInstance->getMapId() == CustomMap::kAwardMapId && now() < 20000) {
        stepFrames(1);
    }
    EXPECT_EQ(GameMap::DefaultInstance->getMapId(), 1);
    EXPECT_FALSE(player()->isOnAwardMap());
    EXPECT_TRUE(player()->isCountingDistance());
    EXPECT_EQ(player()->getReturnMapId(), LocalPlayer::kNoReturnMap);
    EXPECT_GE(player()->getMapX(), startX);
    // One frame of running, 8 px, is allowed for after the return.
    EXPECT_LE(player()->getMapX(), startX + 8);
}

TEST_F(LocalPlayerTest, ShieldAndMagnetRunOutAgainstTheGameClock) {
    startRun(1);
    stepFrames(3);
    int start = now();
    player()->setInvincible(true, 1024);
    player()->setMagnet(true, 512);
    EXPECT_EQ(player()->getShield()->getParent(), player());
    stepUntilClock(start + 512);
    EXPECT_TRUE(player()->hasMagnet()) << "on until the clock is past its end";
    // The end itself still counts: at 512 the magnet is on, at 513 it is off and its end is back
    // to 0. The shield at 1024 keeps the same rule.
    stepUntilClock(start + 513);
    EXPECT_FALSE(player()->hasMagnet());
    EXPECT_EQ(player()->getMagnetEnd(), 0);
    stepUntilClock(start + 1024);
    EXPECT_TRUE(player()->isInvincible());
    EXPECT_NE(player()->getShield()->getRotation(), 0.0f);
    // A second shield restarts, not adds.
    player()->setInvincible(true, 96);
    EXPECT_EQ(player()->getInvincibleEnd(), now() + 96);
    stepUntilClock(now() + 97);
    EXPECT_FALSE(player()->isInvincible());
    // The shield's node leaves the runner when the time is up but can still be asked for.
    EXPECT_EQ(player()->getShield()->getParent(), nullptr);
}

TEST_F(LocalPlayerTest, DistanceOverTheStartOfLevelOne) {
    for (const char* file : {"map/00001.tmx", "map/tiles.png"}) {
        // SetUp has already written a map 1, so the copy has to replace it, and it must be done
        // before the run starts.
        std::filesystem::copy_file(std::filesystem::path(LD_SOURCE_RESOURCES) / file, root() / file,
                                   std::filesystem::copy_options::overwrite_existing);
    }
    startRun(1);
    stepFrames(90);
    // x 864: a point every two tiles from column 6 on; the three bonus items on the way.
    EXPECT_EQ(player()->getMapX(), 144 + 90 * 8);
    // x 864 is column 36, and columns 6, 8 … 36 make 16 points. Each is worth 10 in the score,
    // 160, and the items add 200, which gives 360.
    EXPECT_EQ(profile()->getDistance(), 16);
    EXPECT_EQ(profile()->getScore(), 16 * 10 + 50 + 100 + 50);
}

TEST_F(LocalPlayerTest, AnExtraCheerEveryTwoHundredPoints) {
    startRun(1);
    stepFrames(1);
    profile()->setDistance(199);
    audio().clearCalls();
    // Six frames are 48 px, two tiles, which bring the one point from 199 to 200.
    stepFrames(6);
    auto played = effectsPlayed();
    int cheers = 0;
    // Which of the three sounds is played is left open, so their counts are added up.
    for (const char* s : {"sounds/2/01007.mp3", "sounds/2/01008.mp3", "sounds/2/01009.mp3"}) {
        cheers += count(played, s);
    }
    EXPECT_EQ(profile()->getDistance(), 200);
    EXPECT_EQ(cheers, 1);
}

TEST_F(LocalPlayerTest, TheShadowMarksTheGroundAndGoesOverAGap) {
    writeMap(1, test::RunMap::ground(200).gap(12, 30));
    startRun(1);
    stepFrames(2);
    Sprite* shadow = player()->getShadow();
    EXPECT_TRUE(shadow->isVisible());
    EXPECT_EQ(shadow->getPositionY(), 144);
    EXPECT_EQ(shadow->getScale(), 1.0f);
    player()->setMapXY(player()->getMapX(), 288);
    // Each move is followed by moveRoleBack before the shadow is read. At y 288, 144 px above the
    // ground, the shadow has half its size.
    player()->moveRoleBack();
    EXPECT_FLOAT_EQ(shadow->getScale(), 0.5f);
    player()->setMapXY(player()->getMapX(), 0);
    player()->moveRoleBack();
    EXPECT_EQ(shadow->getScale(), 1.0f) << "at the bottom of the map the shadow is whole";
    // x 288 is column 12, the first of the gap, so there is no ground to mark.
    player()->setMapXY(12 * 24, 144);
    player()->moveRoleBack();
    EXPECT_FALSE(shadow->isVisible());
}

TEST_F(LocalPlayerTest, ARevivalSprintsFromThePointAndCountsOnlyPastTheDeath) {
    startRun(1);
    stepFrames(40);
    int deathX = player()->getMapX();
    player()->setLocalPlayerDie();
    driver()->actOnWorldEvents();
    int distance = profile()->getDistance();
    // The revival point is set while the game is still paused, and the run goes on only
    // afterwards. The place of the death, 144 + 40 * 8 = 464, stays behind as the saved x.
    player()->setRoleMapPoint(240, 240, 2);
    driver()->setGamePause(false);
    EXPECT_FALSE(player()->isDead());
    EXPECT_EQ(player()->getSavedX(), deathX);
    EXPECT_EQ(player()->getMapX(), 240);
    EXPECT_EQ(player()->getSprintKind(), 1);
    EXPECT_EQ(player()->getInvincibleEnd(), now() + 7000);
    EXPECT_EQ(GameCamera::getInstance()->getX(), 240 - 144);
    driver()->addResurgenceGiftBag();
    // The gift's shield replaces the one from the revival even though it ends sooner, 5000 from
    // now and not 7000.
    EXPECT_EQ(player()->getInvincibleEnd(), now() + 5000);
    // The runner covers the stretch from 240 to the death a second time, and the distance must
    // stand still up to and including the saved x.
    while (player()->getMapX() <= deathX) {
        EXPECT_EQ(profile()->getDistance(), distance);
        stepFrames(1);
    }
    // A flight cut short by a death leaves nothing to come back to.
    player()->startFlight();
    // Makes sure that a return map was set, so that its absence after the revival means something.
    EXPECT_EQ(player()->getReturnMapId(), 1);
    player()->setRoleMapPoint(240, 240, 2);
    EXPECT_EQ(player()->getReturnMapId(), LocalPlayer::kNoReturnMap);
    EXPECT_EQ(player()->getSprintKind(), 1);
}

}  // namespace
}  // namespace ld
