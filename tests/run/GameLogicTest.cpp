/*
 * Checks how a run advances: its clock and pauses, the map shake, key presses, items, bundles,
 * level targets and the ways a run ends. Tests store counts in UserData or buy items on the
 * profile, start a run, press keys or call the driver, and step a virtual clock. They then read
 * the outcome back from the profile, the player, the map and the stored data. Stored counts are
 * written before startRun(), since the run picks them up there. The game clock moves in steps of
 * 32 ms, so the times used here are chosen to fall on or beside multiples of 32.
 */
#include "run/GameLogic.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <utility>
#include <vector>

#include "RunFixture.h"
#include "data/GameEventData.h"
#include "platform/core/Clock.h"
#include "platform/core/Random.h"
#include "ui/SceneChange.h"
#include "world/GameItem.h"

namespace ld {
namespace {

class GameLogicTest : public test::RunFixture {
protected:
    // The base set-up comes first because the map is written into the environment it prepares. The
    // list of requests is static and outlives a test, so it is emptied here, or one test would see
    // the scene changes of another.
    void SetUp() override {
        RunFixture::SetUp();
        writeMap(1, test::RunMap::ground(200));
        requests.clear();
        // Scene changes are recorded as (new, old) pairs instead of being carried out. The lambda
        // captures nothing, which is why the list it fills has to be static.
        SceneChange::replaceScene = [](int newCode, int oldCode) {
            requests.emplace_back(newCode, oldCode);
        };
    }
    void TearDown() override {
        // The hook outlives the test object, so it is taken out before the base class tears the
        // run down.
        SceneChange::replaceScene = nullptr;
        RunFixture::TearDown();
    }

    // Moves the wall clock by ms and runs one driver step, as a frame of that length would.
    static void frameOf(int ms) {
        // The 0 passed to update() is no frame length: the driver works out the time from the
        // clock, which therefore has to move first. A frame of 0 ms leaves the game clock alone
        // but still handles waiting key presses.
        Clock::advance(ms);
        driver()->update(0);
    }
    // Moves the wall clock so that the next step sees the game clock at t.
    static void stepTo(int t) {
        // t must be a multiple of 32 and not lie behind the time already passed, or the game clock
        // cannot read t after the step. The advance is the difference to the time passed, so calls
        // give absolute times.
        Clock::advance(t - SysTime::getPassTime());
        driver()->update(0);
        ASSERT_EQ(now(), t);
    }

    static inline std::vector<std::pair<int, int>> requests;
};

TEST_F(GameLogicTest, TheClockMovesInWholeQuantaAndALongFrameSkipsQuanta) {
    struct Case {
        int before;    // wall ms into the run at the first step
        int clockAt;   // game clock after it
        int frame;     // length of the next frame
        int clockEnd;  // game clock after that frame
    };
    // A 100 ms frame advances three or four quanta, by where it starts in its quantum.
    const Case cases[] = {{0, 0, 100, 96}, {64, 64, 100, 160}, {95, 64, 100, 192}, {31, 0, 0, 0}};
    for (const Case& c : cases) {
        startRun(1);
        frameOf(c.before);
        EXPECT_EQ(now(), c.clockAt) << c.before;
        // The start in the quantum decides the count. From wall time 95 the clock reads 64; 100 ms
        // later it is 195, which rounds down to 192, four quanta on. From 0 the same frame ends at
        // 100, which gives 96, three quanta on.
        frameOf(c.frame);
        EXPECT_EQ(now(), c.clockEnd) << c.before;
        // The next step is due one quantum after the clock reached, not after the wall time, so
        // the part of a quantum left over is not lost.
        EXPECT_EQ(driver()->getNextStepTime(), c.clockEnd + 32) << c.before;
        endRun();
    }
}

TEST_F(GameLogicTest, FirecrackerPressesAQuantumEitherSideOfTheCoolDown) {
    UserData::saveDaoDanCount(5);
    startRun(1);
    stepTo(512);
    press(kKeyDaoDan);
    frameOf(0);
    EXPECT_EQ(profile()->getDaoDan(), 4);
    EXPECT_EQ(driver()->getLastDaoDanTime(), 512);
    EXPECT_FALSE(keys()->isKeyDown(kKeyDaoDan));

    // 992 is the last quantum inside the cool-down and 1024 the first one outside it. The dropped
    // press must not move the time of the last throw: counted from 992, the press at 1024 would be
    // dropped as well.
    stepTo(512 + 480);
    press(kKeyDaoDan);
    frameOf(0);
    EXPECT_EQ(profile()->getDaoDan(), 4) << "480 ms after the last one is inside the cool-down";
    EXPECT_FALSE(keys()->isKeyDown(kKeyDaoDan)) << "a dropped press is still released";

    stepTo(512 + 512);
    press(kKeyDaoDan);
    frameOf(0);
    EXPECT_EQ(profile()->getDaoDan(), 3);
    EXPECT_EQ(UserData::getDaoDanCount(), 3);
}

TEST_F(GameLogicTest, FirecrackerAndAttackPressesAreDroppedWithoutAmmunitionOrAtAWall) {
    startRun(1);
    // At 1024 the cool-down since time 0 is long over, so an empty stock is what drops this press.
    // The time of the last throw stays 0, because a press without ammunition starts no cool-down.
    stepTo(1024);
    press(kKeyDaoDan);
    frameOf(0);
    EXPECT_EQ(profile()->getDaoDan(), 0);
    EXPECT_EQ(driver()->getLastDaoDanTime(), 0);

    // With two firecrackers in stock, the wall is now the one thing left to stop the throw.
    profile()->setDaoDan(2);
    player()->stopAtWall();
    press(kKeyDaoDan | kKeyAttack);
    frameOf(0);
    EXPECT_EQ(keys()->getKeyState(), 0u) << "both presses are released at the wall";
    EXPECT_EQ(profile()->getDaoDan(), 2);
    EXPECT_EQ(SkillManage::getInstance()->countInFlight(), 0);
}

TEST_F(GameLogicTest, AttackFiresByTheBulletsOwned) {
    struct Case {
        int stored;
        bool infinite;
        int commonInFlight;
        int advancedInFlight;
        int bulletsAfter;
    };
    const Case cases[] = {
        {0, false, 1, 0, 0},   // a common shot uses nothing
        {3, false, 0, 1, 2},   // an advanced shot uses one
        {-1, true, 0, 1, -1},  // unlimited: advanced, nothing used
        {7, true, 0, 1, 7},    // the infinite flag wins over the count
    };
    // Both values are stored before the run starts, and the flag is written in every case, so that
    // true from one case does not leak into the next.
    for (const Case& c : cases) {
        UserData::saveBulletCount(c.stored);
        UserData::saveInfiniteBullet(c.infinite);
        startRun(1);
        press(kKeyAttack);
        frameOf(0);
        int common = 0;
        int advanced = 0;
        for (const auto& b : SkillManage::getInstance()->getCommomBullets()) {
            // The bullets come from pools that also hold idle ones, so a shot shows as a bullet
            // that is no longer idle, not as a longer list.
            common += b->isIdle() ? 0 : 1;
        }
        for (const auto& b : SkillManage::getInstance()->getAdvancedBullets()) {
            advanced += b->isIdle() ? 0 : 1;
        }
        EXPECT_EQ(common, c.commonInFlight) << c.stored;
        EXPECT_EQ(advanced, c.advancedInFlight) << c.stored;
        EXPECT_EQ(profile()->getBullet(), c.bulletsAfter) << c.stored;
        // The stored count follows the shot at once and is read before endRun(), so a write at the
        // end of the run cannot hide a missing one here.
        EXPECT_EQ(UserData::getBulletCount(), c.bulletsAfter) << c.stored;
        endRun();
    }
}

TEST_F(GameLogicTest, TheShakeStaysInItsBoundsAndEndsAtRest) {
    struct Case {
        int kind;
        bool movesX;
        bool movesY;
    };
    // The kind picks the axes: 1 is sideways, 2 is up and down, 3 is both. A kind outside these,
    // such as 7, still runs its time but leaves the map where it is.
    for (const Case c :
         {Case{1, true, false}, Case{2, false, true}, Case{3, true, true}, Case{7, false, false}}) {
        startRun(1);
        stepFrames(2);
        driver()->setMapShake(true, c.kind, 5, 500);
        int end = driver()->getShakeEnd();
        bool sawX = false;
        bool sawY = false;
        // Offsets may be 0 in a single frame, so movement on an axis is gathered over the whole
        // shake while the bound of 5 is checked in every frame.
        while (now() < end) {
            stepFrames(1);
            Vec2 p = GameMap::DefaultInstance->getRoot()->getPosition();
            EXPECT_LE(std::abs(p.x), 5) << c.kind;
            EXPECT_LE(std::abs(p.y), 5) << c.kind;
            sawX = sawX || p.x != 0;
            sawY = sawY || p.y != 0;
        }
        // One more step after the end time lets the driver put the map back to its place and clear
        // the shake.
        stepFrames(1);
        EXPECT_EQ(sawX, c.movesX) << c.kind;
        EXPECT_EQ(sawY, c.movesY) << c.kind;
        EXPECT_FALSE(driver()->isShaking());
        EXPECT_EQ(GameMap::DefaultInstance->getRoot()->getPosition(), Vec2(0, 0));
        endRun();
    }
}

// The wall's 5 px shake, as far as the map moves with and without "reduce flashing".
TEST_F(GameLogicTest, ReducedFlashingShakesTheMapAQuarterAsFar) {
    for (bool reduced : {false, true}) {
        UserData::saveReduceFlashing(reduced);
        startRun(1);
        stepFrames(2);
        driver()->setMapShake(true, 3, 5, 500);
        int end = driver()->getShakeEnd();
        float widest = 0;
        while (now() < end) {
            stepFrames(1);
            Vec2 p = GameMap::DefaultInstance->getRoot()->getPosition();
            widest = std::max({widest, std::abs(p.x), std::abs(p.y)});
        }
        // The amplitude is a whole number: a quarter of 5 is 1.25, kept as 1. It can still be read
        // after the shake's time has run out.
        EXPECT_EQ(driver()->getShakeAmplitude(), reduced ? 1 : 5);
        if (reduced) {
            EXPECT_LE(widest, 1) << "reduced";
        } else {
            EXPECT_GT(widest, 1) << "full";
        }
        stepFrames(1);
        EXPECT_EQ(GameMap::DefaultInstance->getRoot()->getPosition(), Vec2(0, 0));
        endRun();
    }
}

TEST_F(GameLogicTest, TargetsAreCheckedInOrderAndTypesOutsideOneToFourCountAsMet) {
    struct Case {
        std::array<std::array<int, 2>, 3> targets;
        bool reached;
    };
    // A target is a pair of type and amount, and a level has three. Types 0, 7 and 9 count as met
    // whatever their amount, so {7, 99} does not hold a level back. Types 2 to 4 are met at once
    // with amount 0, while {3, 1} alone is enough to keep the level open.
    const Case cases[] = {
        {{{{0, 0}, {0, 0}, {0, 0}}}, true},  {{{{7, 99}, {0, 0}, {9, 5}}}, true},
        {{{{2, 0}, {3, 0}, {4, 0}}}, true},  {{{{0, 0}, {3, 1}, {0, 0}}}, false},
        {{{{1, 1}, {0, 0}, {0, 0}}}, true},  // the first step earns a distance point
        {{{{1, 2}, {0, 0}, {0, 0}}}, false},
    };
    for (const Case& c : cases) {
        setLevelTargets({c.targets});
        startRun(1);
        stepFrames(1);
        EXPECT_EQ(profile()->targetReached, c.reached) << c.targets[0][0] << c.targets[1][0];
        EXPECT_EQ(UserData::getAccomplishLevelCount(), c.reached ? 1 : 0);
        // The count of levels reached is stored and would carry over: the fourth case expects 0
        // after three cases that reached their level.
        KeyValueStore::getInstance().deleteValueForKey("KeyALevelCount");
        endRun();
    }
}

TEST_F(GameLogicTest, GamesPlayedTodayRisesOncePerRunByHowItEnds) {
    // 47 columns: the map ends at x 1104, 120 frames from the start.
    writeMap(1, test::RunMap::ground(47));
    // Level 1 is met on its first step. Level 2 asks for a distance that a map of 47 columns
    // cannot give, so its run ends with the map instead.
    setLevelTargets({{{{0, 0}, {0, 0}, {0, 0}}}, {{{1, 100000}, {0, 0}, {0, 0}}}});
    writeMap(2, test::RunMap::ground(47));

    // Reached at once, then the map ends before the results: counted once.
    startRun(1);
    stepFrames(130);
    EXPECT_TRUE(profile()->targetReached);
    EXPECT_EQ(UserData::getToDayPlayGameCount(), 1);
    EXPECT_TRUE(driver()->isRunOver());
    endRun();

    // The map ends without the target.
    UserData::saveToDayPlayGameCount(0);
    requests.clear();
    startRun(2);
    stepFrames(130);
    EXPECT_FALSE(profile()->targetReached);
    EXPECT_EQ(UserData::getToDayPlayGameCount(), 1);
    EXPECT_EQ(requests, (std::vector<std::pair<int, int>>{{3, 2}}));
    endRun();

    // A declined death.
    UserData::saveToDayPlayGameCount(0);
    requests.clear();
    startRun(2);
    stepFrames(10);
    // Window 8 with answer 2 is the declined death. It is passed straight to the layer, without a
    // window being open, and asks for the results without counting a game played.
    GameEventData declined{8, 2};
    game()->closeMessageWin(declined);
    EXPECT_EQ(requests, (std::vector<std::pair<int, int>>{{3, 2}}));
    EXPECT_EQ(UserData::getToDayPlayGameCount(), 0);
}

TEST_F(GameLogicTest, ALevelWithoutARecordRunsToTheEndOfItsMap) {
    // Level 5 gets a map but no entry in the level table, so the driver has no targets to check
    // and the end of the map is what finishes the run.
    writeMap(5, test::RunMap::ground(47));
    startRun(5);
    EXPECT_EQ(driver()->getCurrentLevel(), nullptr);
    stepFrames(130);
    EXPECT_FALSE(profile()->targetReached);
    EXPECT_EQ(requests, (std::vector<std::pair<int, int>>{{3, 2}}));
    EXPECT_EQ(UserData::getToDayPlayGameCount(), 1);
}

TEST_F(GameLogicTest, TheRunSeedsItsGeneratorWithItsStartTime) {
    // The clock is set before the run starts and the generator is seeded by hand to a value the
    // run must replace. Two starts at 5000 then draw the same number even after seeds 1 and 2.
    auto firstDraw = [this](int64_t startMs, int64_t seed) {
        Clock::useVirtual(startMs);
        Random::seed(seed);
        startRun(1);
        int32_t draw = Random::next();
        endRun();
        return draw;
    };
    EXPECT_EQ(firstDraw(5000, 1), firstDraw(5000, 2)) << "the seed before the run does not count";
    EXPECT_NE(firstDraw(5000, 1), firstDraw(6000, 1));
}

TEST_F(GameLogicTest, APauseHoldsTheGameClockSoNoTimerRunsDownMeanwhile) {
    UserData::saveDaoDanCount(5);
    startRun(1);
    stepTo(1024);
    // Both effects begin at 1024 and last until 6024. That lies between the steps at 6016 and
    // 6048, so they still hold at the first and are gone at the second.
    player()->setInvincible(true, 5000);
    player()->setMagnet(true, 5000);
    press(kKeyDaoDan);
    stepTo(1056);
    ASSERT_EQ(driver()->getLastDaoDanTime(), 1056);
    driver()->setGamePause(true);
    for (int i = 0; i < 100; ++i) {
        frameOf(32);
    }
    EXPECT_EQ(now(), 1056) << "3.2 s paused";
    driver()->setGamePause(false);
    frameOf(32);
    EXPECT_EQ(now(), 1088) << "the clock goes on from where it stopped";
    // This press is handled at 1120, 64 ms of play after the throw at 1056. By the wall clock more
    // than 3.2 s have gone by, so a cool-down that ran on during the pause would let it through.
    press(kKeyDaoDan);
    frameOf(32);
    EXPECT_EQ(profile()->getDaoDan(), 4) << "the cool-down did not pass while paused";
    while (now() < 6016) {
        frameOf(32);
    }
    EXPECT_TRUE(player()->isInvincible());
    EXPECT_TRUE(player()->hasMagnet());
    frameOf(32);
    EXPECT_FALSE(player()->isInvincible()) << "5000 ms of play, not one more";
    EXPECT_FALSE(player()->hasMagnet());
}

TEST_F(GameLogicTest, APauseStartsOnceAndTwoPausesAddUp) {
    startRun(1);
    stepTo(1024);
    // Ending a pause that never began must change nothing. If it took time off, the values below
    // would be wrong from here on.
    driver()->setGamePause(false);
    driver()->setGamePause(true);
    frameOf(1000);
    // A second start keeps the first start time. Taking the new one would drop the first 1000 ms
    // from the pause, and the clock would jump ahead by that much.
    driver()->setGamePause(true);
    EXPECT_EQ(driver()->getPauseStart(), 1024);
    frameOf(1000);
    driver()->setGamePause(false);
    driver()->setGamePause(false);
    // The wall clock has moved 2032 ms since 1024, of which 2000 were paused, so the game clock
    // gains 32. The pause is no multiple of 32, yet the clock stays on its grid.
    frameOf(32);
    EXPECT_EQ(now(), 1056);
    driver()->setGamePause(true);
    frameOf(512);
    driver()->setGamePause(false);
    frameOf(64);
    EXPECT_EQ(now(), 1120) << "the second pause is taken off as well";
    EXPECT_EQ(now() % 32, 0);
}

TEST_F(GameLogicTest, APausedRunHoldsItsWorldButItsShakeSettles) {
    startRun(1);
    stepFrames(3);
    int x = player()->getMapX();
    // A death shakes and opens its window at once: the shake must not go on behind it.
    driver()->setMapShake(true, 1, 5, 500);
    driver()->setGamePause(true);
    // The shake does not use the held game clock: 12 frames are 384 of its 500 ms, and the 128 ms
    // after them bring it to 512, past its end.
    for (int i = 0; i < 12; ++i) {
        frameOf(32);
    }
    EXPECT_EQ(player()->getMapX(), x);
    EXPECT_TRUE(driver()->isShaking());
    frameOf(128);
    EXPECT_FALSE(driver()->isShaking());
    EXPECT_EQ(GameMap::DefaultInstance->getRoot()->getPosition(), Vec2(0, 0));
}

TEST_F(GameLogicTest, EveryItemKindHasItsEffect) {
    // The red packet below yields 13: its 10 raised by 0.35 is 13.5, and the fraction is dropped.
    profile()->setRoleBonus(0.35f, profile()->getSprintTimeBonus(), profile()->getScoreBonus());
    startRun(1);
    struct Case {
        int kind;
        const char* sound;
    };
    // The order matters at the end of the list. Kind 5 comes last because the checks after the
    // loop expect the flight to have taken the place of the sprint.
    const Case cases[] = {{1, "sounds/rolegetDaoJu.mp3"},  {2, "sounds/rolegetDaoJu.mp3"},
                          {3, "sounds/rolegetDaoJu.mp3"},  {4, "sounds/rolegetHongBao.mp3"},
                          {6, "sounds/rolegetDaoJu.mp3"},  {8, "sounds/rolegetDaoJu.mp3"},
                          {13, "sounds/rolegetDaoJu.mp3"}, {9, "sounds/rolegetDaoJu.mp3"},
                          {7, "sounds/rolegetDaoJu.mp3"},  {5, "sounds/rolegetDaoJu.mp3"}};
    for (const Case& c : cases) {
        audio().clearCalls();
        int bullets = profile()->getBullet();
        int daoDan = profile()->getDaoDan();
        int score = profile()->getScore();
        int red = profile()->getRedBag();
        driver()->getItem(c.kind);
        EXPECT_EQ(effectsPlayed(), std::vector<std::string>{c.sound}) << c.kind;
        EXPECT_EQ(profile()->getBullet() - bullets, c.kind == 1 ? 5 : 0) << c.kind;
        EXPECT_EQ(profile()->getDaoDan() - daoDan, c.kind == 2 ? 1 : 0) << c.kind;
        EXPECT_EQ(profile()->getScore() - score, c.kind == 6    ? 100
                                                 : c.kind == 13 ? 50
                                                                : 0)
            << c.kind;
        EXPECT_EQ(profile()->getRedBag() - red, c.kind == 4 ? 13 : 0) << c.kind;
    }
    EXPECT_EQ(UserData::getBulletCount(), 5);
    EXPECT_EQ(UserData::getDaoDanCount(), 1);
    EXPECT_EQ(UserData::getToDayUseMagnetCount(), 1);
    EXPECT_TRUE(player()->hasMagnet());
    EXPECT_TRUE(player()->isInvincible());
    EXPECT_EQ(player()->getSprintKind(), 2) << "the flight, taken last, replaces the sprint";
    EXPECT_EQ(player()->getMainActorState(), kStateRiseToSprint);
    EXPECT_EQ(player()->getReturnMapId(), 1);

    // During the flight a sprint item only sounds.
    driver()->getItem(kItemSprint);
    EXPECT_EQ(player()->getSprintKind(), 2);
    EXPECT_EQ(player()->getReturnMapId(), 1);

    // With infinite bullets a spread-bullet item adds nothing.
    player()->setInfiniteBullets(true);
    int bullets = profile()->getBullet();
    driver()->getItem(kItemSpreadBullets);
    EXPECT_EQ(profile()->getBullet(), bullets);
}

TEST_F(GameLogicTest, ARedPacketIsDoubledByTheDoublingPurchase) {
    profile()->buyItem(9, 1);
    startRun(1);
    driver()->getItem(kItemRedPacket);
    EXPECT_EQ(profile()->getRedBag(), 20);
}

TEST_F(GameLogicTest, BundlesAddAndStoreAtOnceAndLeaveUnlimitedBulletsUnlimited) {
    struct Case {
        // The bundles are plain member functions of the driver, so a table of member pointers can
        // run them through the same checks.
        void (GameLogic::*grant)();
        int bullets;
        int daoDan;
    };
    const Case cases[] = {{&GameLogic::addNewGiftBag, 30, 2},
                          {&GameLogic::addGiftBag2, 100, 6},
                          {&GameLogic::addPauseGiftBag, 200, 10},
                          {&GameLogic::addResurgenceGiftBag, 20, 2}};
    for (int stored : {4, -1}) {
        for (const Case& c : cases) {
            UserData::saveBulletCount(stored);
            UserData::saveDaoDanCount(1);
            startRun(1);
            (driver()->*c.grant)();
            // A stored -1 means unlimited, and adding to it would turn it into a real count: -1
            // with a bundle of 30 would become 29. Firecrackers have no such value here and simply
            // add up.
            int bullets = stored == -1 ? -1 : stored + c.bullets;
            EXPECT_EQ(profile()->getBullet(), bullets);
            EXPECT_EQ(UserData::getBulletCount(), bullets) << "stored at once";
            EXPECT_EQ(profile()->getDaoDan(), 1 + c.daoDan);
            EXPECT_EQ(UserData::getDaoDanCount(), 1 + c.daoDan);
            endRun();
        }
    }
}

TEST_F(GameLogicTest, BoughtItemsTakeEffectOnTheFirstUnpausedFrame) {
    profile()->buyItem(3, 1);
    profile()->buyItem(8, 1);
    startRun(1);
    // Pausing before the first frame shows that a bought item waits for play, rather than being
    // used up by frames in which nothing moves.
    driver()->setGamePause(true);
    stepFrames(3);
    EXPECT_FALSE(player()->hasMagnet());
    driver()->setGamePause(false);
    stepFrames(1);
    EXPECT_TRUE(player()->hasMagnet());
    EXPECT_TRUE(player()->isInvincible());
    // The 5000 ms count from the frame in which the magnet takes effect, so the paused frames cost
    // nothing. The purchase is cleared in that same frame and cannot be used twice.
    EXPECT_EQ(player()->getMagnetEnd(), now() + 5000);
    EXPECT_FALSE(profile()->boughtMagnet());
    EXPECT_FALSE(profile()->boughtShield());
}

}  // namespace
}  // namespace ld
