/*
 * Checks the scene around a run: its layers, the windows that hold the run, their answers, the
 * incoming missile, score pop-ups, key input and teardown. Windows are stand-alone stubs made by
 * factories registered for ids 6 (supply), 7 (pause) and 8 (death), and their answers travel as a
 * game event to the run layer. Opening such a window pauses the driver; the answer grants a
 * bundle, resumes play, revives the runner or asks for the results. Tests therefore open a window,
 * post an answer, and compare the profile, the open windows, the pause and the recorded scene
 * changes.
 */
#include "run/GameScene.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>
#include <utility>
#include <vector>

#include "RunFixture.h"
#include "data/GameEventData.h"
#include "platform/sprite/Texture.h"
#include "platform/widgets/Button.h"
#include "ui/CustomWindow.h"
#include "ui/GameEvents.h"
#include "ui/GameNavigator.h"
#include "ui/SceneChange.h"
#include "ui/UIBaseLayer.h"
#include "ui/UIManager.h"
#include "ui/WindowKeyFocus.h"
#include "world/MDAnimation.h"
#include "world/RunHooks.h"
#include "world/TextEffect.h"

namespace ld {
namespace {

class GameSceneTest : public test::RunFixture {
protected:
    // Both levels ask for a distance of 100000, so that no run here reaches its level by accident;
    // a reached level opens no windows any more. A test that wants it reached sets its own
    // targets.
    void SetUp() override {
        RunFixture::SetUp();
        writeMap(1, test::RunMap::ground(200));
        writeMap(2, test::RunMap::ground(200));
        setLevelTargets({{{{1, 100000}, {0, 0}, {0, 0}}}, {{{1, 100000}, {0, 0}, {0, 0}}}});
        for (const char* f : {"fireworks1", "fireworks2", "fireworks3"}) {
            addFrames(f, 6, 100, 100);
        }
        // The score pop-ups are told apart by the name of their picture, so these names have to
        // exist even though the pictures are blanks.
        for (int n = 1; n <= 9; ++n) {
            addPicture("skill/text_" + std::to_string(n) + ".png", 40, 20);
        }
        requests.clear();
        SceneChange::replaceScene = [](int newCode, int oldCode) {
            requests.emplace_back(newCode, oldCode);
        };
        // A bare window is enough where a test posts the answer itself. Without a factory for an
        // id no window opens, and then the run is not paused either.
        for (int id : {6, 7, 8}) {
            GameNavigator::setWinFactory(id, [] { return CustomWindow::create(); });
        }
    }
    // Factories and the scene hook are shared by the whole program, so they are removed here, or
    // they would stay in force for later tests.
    void TearDown() override {
        for (int id : {6, 7, 8}) {
            GameNavigator::setWinFactory(id, {});
        }
        SceneChange::replaceScene = nullptr;
        RunFixture::TearDown();
    }

    // Lists the ids of the windows on the normal layer in child order. Without that layer the list
    // is empty, so the call also works when no run is set up.
    static std::vector<int> openWindows() {
        std::vector<int> ids;
        if (UIManager::normalLayer) {
            for (const auto& c : UIManager::normalLayer->getChildren()) {
                if (auto* w = dynamic_cast<CustomWindow*>(c.get())) {
                    ids.push_back(w->getWinId());
                }
            }
        }
        return ids;
    }
    // Posts the event a window sends when it is answered. The data lives on this stack frame, so
    // listeners have to be done with it before the post returns; the tests likewise read the
    // effects right after the call.
    static void answer(int id, int result) {
        GameEventData data{id, result};
        postGameEvent(GameEvents::SystemGiftBagWinClock, &data);
    }
    // Names the pictures of the text effects on the map, in child order, so the last name is the
    // effect added last. Other children and effects without a texture are left out.
    static std::vector<std::string> effectPictures() {
        std::vector<std::string> names;
        for (const auto& c : GameMap::DefaultInstance->getEffectLayer()->getChildren()) {
            auto* t = dynamic_cast<TextEffect*>(c.get());
            if (t && t->getTexture()) {
                names.push_back(t->getTexture()->name());
            }
        }
        return names;
    }

    // A window with buttons that answer as the in-run offers do, once: "yes" and "buy"
    // accept, "no" and "close" decline.
    static RefPtr<CustomWindow> offer(int id, const std::vector<std::string>& names) {
        auto w = CustomWindow::create();
        w->setContentSize({320, 310});
        // The buttons share this flag, so once one of them is pressed the others are dead too. A
        // flag per button would let a window be accepted and then declined.
        auto answered = std::make_shared<bool>(false);
        float x = 60;
        for (const std::string& name : names) {
            auto b = Button::create();
            b->setContentSize({100, 40});
            b->setPosition(x, 40);
            b->setName(name);
            // Any other name gives 2, so the pause window's "give_up" declines here instead of
            // sending its own answer, 3.
            int result = name == "yes" || name == "buy" ? 1 : 2;
            b->addTouchEventListener([id, result, answered](Node*, TouchPhase phase) {
                if (phase == TouchPhase::Ended && !*answered) {
                    *answered = true;
                    answer(id, result);
                }
            });
            // The window's child list has to keep the button alive, since b lets go of it at the
            // end of this pass.
            w->addChild(b.get());
            x += 110;
        }
        return w;
    }

    static inline std::vector<std::pair<int, int>> requests;
};

TEST_F(GameSceneTest, TheSceneHoldsTheRunLayerAndTheWindowLayers) {
    startRun(1);
    ASSERT_TRUE(game());
    EXPECT_EQ(runScene->getChildByTag(GameScene::kLayerTag), game());
    EXPECT_EQ(GameMap::DefaultInstance->getParent(), game());
    // The map, then the controls, then the HUD, all below the window layers.
    ASSERT_TRUE(controls() && hud());
    EXPECT_EQ(controls()->getParent(), game());
    EXPECT_EQ(hud()->getParent(), game());
    EXPECT_EQ(game()->getVirKeyLayer(), controls());
    EXPECT_EQ(GameMap::DefaultInstance->getLocalZOrder(), 0);
    EXPECT_EQ(controls()->getLocalZOrder(), 1);
    EXPECT_EQ(hud()->getLocalZOrder(), 2);
    const auto& layers = runScene->getChildren();
    EXPECT_EQ(layers.front().get(), game());
    EXPECT_EQ(layers.back().get(), UIManager::secondLayer);
    EXPECT_TRUE(UIManager::normalLayer);
    EXPECT_EQ(audio().currentMusic(), "sounds/backmainMenu.mp3");
    EXPECT_EQ(game()->getLastMissileTime(), 0);
    EXPECT_EQ(RunHooks::currentTime(), 0);
    // 40 frames of 32 ms take the clock past 1000, enough to tell a hook that follows the game
    // clock from one that stays at its starting 0.
    stepFrames(40);
    EXPECT_EQ(RunHooks::currentTime(), now());
    EXPECT_GT(now(), 1000);
}

TEST_F(GameSceneTest, TheSupplyWindowOpensAtTheStartWhenAmmunitionIsShort) {
    struct Case {
        int mode;
        int level;
        int bullets;
        int daoDan;
        bool opens;
    };
    // One kind of ammunition running out is enough: level 2 opens the window with 0 bullets
    // although it has 5 firecrackers, and endless mode (2) does so with 5 bullets and no
    // firecracker.
    const Case cases[] = {
        {1, 1, 0, 0, false},  // never on level 1
        {1, 2, 0, 5, true},
        {1, 2, 5, 5, false},
        {2, 1, 5, 0, true},  // endless, whatever level is selected
    };
    for (const Case& c : cases) {
        UserData::saveBulletCount(c.bullets);
        UserData::saveDaoDanCount(c.daoDan);
        startRun(c.level, 1, c.mode);
        EXPECT_EQ(openWindows() == std::vector<int>{6}, c.opens) << c.mode << c.level;
        EXPECT_EQ(driver()->isPaused(), c.opens);
        endRun();
    }
}

TEST_F(GameSceneTest, NoWindowNoPause) {
    // Level 2 without ammunition would open the supply window. With no window to answer, a pause
    // would never end, so the run has to go on.
    GameNavigator::setWinFactory(6, {});
    startRun(2);
    EXPECT_TRUE(openWindows().empty());
    EXPECT_FALSE(driver()->isPaused());
}

TEST_F(GameSceneTest, OneSystemWindowAtATime) {
    startRun(2);
    ASSERT_EQ(openWindows(), std::vector<int>{6});
    // Time passes while the window is open, so that a pause started anew by the later calls would
    // show as a different start time.
    stepFrames(20);
    int start = driver()->getPauseStart();
    game()->OpenPauseGameWin();
    game()->showSystemMessageWin(8);
    EXPECT_EQ(openWindows(), std::vector<int>{6});
    EXPECT_EQ(driver()->getPauseStart(), start);
    game()->showSystemMessageWin(3);
    EXPECT_EQ(openWindows(), std::vector<int>{6});
}

TEST_F(GameSceneTest, EachWindowsAnswerDoesWhatItSays) {
    struct Case {
        int window;
        int result;
        int bullets;  // gained
        int daoDan;
        bool closes;
        bool resumes;
        bool results;
    };
    // The bundles are 100 bullets and 6 firecrackers for supply, 200 and 10 for the pause window.
    // Giving up (7, 3) closes the window but leaves the run paused, as the results follow. A
    // declined death asks for the results with its window still open, and an unknown answer such
    // as (8, 3) changes nothing.
    const Case cases[] = {
        {6, 1, 100, 6, true, true, false},  {6, 2, 0, 0, true, true, false},
        {7, 1, 200, 10, true, true, false}, {7, 2, 0, 0, true, true, false},
        {7, 3, 0, 0, true, false, true},  // give up
        {8, 2, 0, 0, false, false, true},   {8, 3, 0, 0, false, false, false},
        {9, 1, 0, 0, false, false, false},
    };
    for (const Case& c : cases) {
        UserData::saveBulletCount(1);
        UserData::saveDaoDanCount(1);
        startRun(1);
        stepFrames(2);
        requests.clear();
        // There is no window 9 here. The pause window opens in its place, and an answer carrying
        // the id 9 must leave it open and the run paused.
        game()->showSystemMessageWin(c.window == 9 ? 7 : c.window);
        ASSERT_TRUE(driver()->isPaused());
        answer(c.window, c.result);
        EXPECT_EQ(profile()->getBullet(), 1 + c.bullets) << c.window << c.result;
        EXPECT_EQ(profile()->getDaoDan(), 1 + c.daoDan) << c.window << c.result;
        EXPECT_EQ(openWindows().empty(), c.closes) << c.window << c.result;
        EXPECT_EQ(!driver()->isPaused(), c.resumes) << c.window << c.result;
        // The list was emptied just before the window opened, so a match means exactly one
        // request, caused by this answer.
        EXPECT_EQ(requests == (std::vector<std::pair<int, int>>{{3, 2}}), c.results)
            << c.window << c.result;
        endRun();
    }
}

TEST_F(GameSceneTest, AcceptingTheDeathWindowRevivesWithItsBundle) {
    test::RunMap m = test::RunMap::ground(200);
    // The runner is still far short of 2000 after 60 frames, so that point is out of reach, and
    // the revival is expected at 240 rather than back at the first point.
    m.revives = {{96, 144, 0}, {240, 144, 0}, {2000, 144, 0}};
    writeMap(1, m);
    UserData::saveDaoDanCount(0);
    startRun(1);
    stepFrames(60);
    player()->setLocalPlayerDie();
    // Acting on the events by hand opens the death window without running another frame, so the
    // clock read next is the time of death.
    driver()->actOnWorldEvents();
    ASSERT_EQ(openWindows(), std::vector<int>{8});
    int diedAt = now();
    stepFrames(30);
    EXPECT_EQ(now(), diedAt) << "the death window holds the clock";
    audio().clearCalls();
    answer(8, 1);
    EXPECT_FALSE(player()->isDead());
    EXPECT_EQ(player()->getMapX(), 240);
    // The runner comes back in the air, 96 above the 144 of the revival point, and is invincible
    // for 5000 ms from the held clock, so the time in the window is not taken off.
    EXPECT_EQ(player()->getMapY(), 240);
    EXPECT_EQ(player()->getInvincibleEnd(), now() + 5000);
    EXPECT_EQ(profile()->getBullet(), 20);
    EXPECT_EQ(profile()->getDaoDan(), 2);
    EXPECT_TRUE(openWindows().empty());
    EXPECT_FALSE(driver()->isPaused());
    auto played = effectsPlayed();
    EXPECT_NE(std::find(played.begin(), played.end(), "sounds/2/01005.mp3"), played.end());
}

TEST_F(GameSceneTest, TheMissileIsAnnouncedAtTheRunnersHeightAndComesEveryTwentySeconds) {
    // The paused run lasts 3008 ms longer by the wall clock, 94 frames, yet must show the same
    // game times as the other one.
    for (int pauseMs : {0, 3008}) {
        startRun(1);
        stepFrames(2);
        // The runner is held so that its height stays as set until the warning takes it as the
        // missile's height.
        player()->hold(true);
        player()->setMapXY(player()->getMapX(), 200);
        if (pauseMs) {
            // Paused the way a player pauses: the pause window, declined 3 s later.
            stepUntilClock(5024);
            game()->OpenPauseGameWin();
            ASSERT_TRUE(driver()->isPaused());
            stepFrames(pauseMs / 32);
            answer(7, 2);
            ASSERT_FALSE(driver()->isPaused());
        }
        // The pause does not count towards the twenty seconds.
        stepUntilClock(19500);
        EXPECT_TRUE(game()->isWarningShown()) << pauseMs;
        EXPECT_EQ(game()->getWarningSign()->getParent(), game());
        EXPECT_EQ(game()->getMissileY(), 200);
        player()->setMapXY(player()->getMapX(), 144);  // moving away does not move the missile
        int hidden = 0;
        int frames = 0;
        while (game()->isWarningShown()) {
            hidden += game()->getWarningSign()->isVisible() ? 0 : 1;
            ++frames;
            stepFrames(1);
        }
        EXPECT_EQ(now(), 20000);
        // The sign blinks by being hidden in one frame out of five: 15 frames of warning would
        // hide it in 3.
        EXPECT_EQ(hidden, frames / 5);
        EXPECT_EQ(game()->getWarningSign()->getParent(), nullptr);
        int flying = 0;
        for (const auto& missile : SkillManage::getInstance()->getEnemyGMissiles()) {
            if (!missile->isIdle()) {
                ++flying;
                EXPECT_EQ(missile->getMapY(), 200);
                // The missile enters more than 550 ahead of the runner but at the height stored
                // with the warning, not at the 144 the runner has moved to.
                EXPECT_GT(missile->getMapX(), player()->getMapX() + 550);
            }
        }
        EXPECT_LE(flying, 1) << "one missile is picked; an idle one flies";
        // The next twenty seconds count from this launch, not from the moment the warning
        // appeared.
        EXPECT_EQ(game()->getLastMissileTime(), 20000);
        endRun();
    }
}

TEST_F(GameSceneTest, AKillScoresByDistanceBandAndKind) {
    struct Case {
        int band;
        int kind;
        int points;
        const char* picture;
    };
    // Nearer bands pay more and kinds pay differently within a band: kind 5 earns 600, 400 and 200
    // in bands 1 to 3. A band outside 1 to 3 pays a flat 50 and shows the fourth picture, as 0 and
    // 6 do.
    const Case cases[] = {{1, 1, 300, "skill/text_1.png"}, {1, 4, 500, "skill/text_1.png"},
                          {1, 5, 600, "skill/text_1.png"}, {2, 2, 200, "skill/text_2.png"},
                          {2, 3, 300, "skill/text_2.png"}, {2, 5, 400, "skill/text_2.png"},
                          {3, 4, 100, "skill/text_3.png"}, {3, 5, 200, "skill/text_3.png"},
                          {0, 5, 50, "skill/text_4.png"},  {6, 5, 50, "skill/text_4.png"}};
    // The best score is set far above the 2700 points this table adds up to, so no record notice
    // appears and becomes the last picture in the list.
    UserData::saveRankListData(std::array<int, 4>{100000, 0, 0, 0}.data());
    startRun(1);
    for (const Case& c : cases) {
        int score = profile()->getScore();
        game()->playGetScoreEffect(c.band, c.kind, 500, 200);
        EXPECT_EQ(profile()->getScore() - score, c.points) << c.band << " " << c.kind;
        EXPECT_EQ(effectPictures().back(), c.picture) << c.band << " " << c.kind;
    }
}

// A firecracker felling a crowd, and far shots in a row: one pop-up of a kind at a time, the
// newest.
TEST_F(GameSceneTest, AKillPopUpReplacesTheOneOfItsKindStillShown) {
    addPicture("skill/text_1.png", 107, 40);
    addPicture("skill/text_4.png", 60, 31);
    UserData::saveRankListData(std::array<int, 4>{100000, 0, 0, 0}.data());
    startRun(1);
    auto shown = [](const char* picture) {
        auto names = effectPictures();
        return std::count(names.begin(), names.end(), std::string(picture));
    };
    // Four kills with no frame between them stand for a crowd felled at once. The far shots after
    // them are two frames apart, so the first one's pop-up is still on show when the second comes.
    for (int x : {100, 160, 220, 280}) {
        game()->playGetScoreEffect(1, 1, x, 200);
    }
    game()->playGetScoreEffect(4, 1, 600, 200);
    stepFrames(2);
    game()->playGetScoreEffect(4, 1, 650, 200);
    // The two kinds do not push each other out: one of each remains.
    EXPECT_EQ(shown("skill/text_1.png"), 1);
    EXPECT_EQ(shown("skill/text_4.png"), 1);
    for (const auto& c : GameMap::DefaultInstance->getEffectLayer()->getChildren()) {
        auto* t = dynamic_cast<TextEffect*>(c.get());
        if (t && t->getTexture() && t->getTexture()->name() == "skill/text_1.png") {
            // The last near kill was at 280 and its pop-up stands at 260, so the one left is the
            // newest and not an earlier one kept in place.
            EXPECT_FLOAT_EQ(t->getPositionX(), 260) << "the last kill's";
        }
    }
    stepFrames(40);
    EXPECT_EQ(shown("skill/text_1.png") + shown("skill/text_4.png"), 0) << "and they go";
}

TEST_F(GameSceneTest, TheNewRecordIsShownOncePerRun) {
    // The first of the four stored scores, 700, is the one to beat.
    UserData::saveRankListData(std::array<int, 4>{700, 500, 0, 0}.data());
    startRun(1);
    auto notices = [] {
        auto names = effectPictures();
        return std::count(names.begin(), names.end(), std::string("skill/text_5.png"));
    };
    profile()->setScore(100);
    game()->playGetScoreEffect(1, 1, 500, 200);  // 400: not yet
    EXPECT_EQ(notices(), 0);
    game()->playGetScoreEffect(1, 1, 500, 200);  // 700: equal is no record
    EXPECT_EQ(notices(), 0);
    game()->playGetScoreEffect(4, 1, 500, 200);  // 750
    // 750 is the first score above 700. The flag set with the notice keeps the next kill, which
    // beats the old record again, from bringing up another.
    EXPECT_EQ(notices(), 1);
    EXPECT_TRUE(game()->isRecordBroken());
    game()->playGetScoreEffect(1, 5, 500, 200);
    EXPECT_EQ(notices(), 1);
    endRun();

    // The very first game: nothing stored, so nothing beaten.
    UserData::saveRankListData(std::array<int, 4>{0, 0, 0, 0}.data());
    startRun(1);
    // Five kills of 600 points make 3000, well above the stored 0, yet a best score of 0 means
    // there is no record to break.
    for (int i = 0; i < 5; ++i) {
        game()->playGetScoreEffect(1, 5, 500, 200);
    }
    EXPECT_EQ(notices(), 0);
    EXPECT_FALSE(game()->isRecordBroken());
}

TEST_F(GameSceneTest, TheLevelReachedLeadsToTheResultsAfterTwoAndAHalfSeconds) {
    setLevelTargets({{{{0, 0}, {0, 0}, {0, 0}}}});
    startRun(1);
    // Three targets of type 0 count as met, so the first step already reaches the level.
    stepFrames(1);
    ASSERT_TRUE(profile()->targetReached);
    int reachedAt = now();
    EXPECT_EQ(UserData::getAccomplishLevelCount(), 1);
    int fireworks = 0;
    for (const auto& c : game()->getChildren()) {
        fireworks += dynamic_cast<MDAnimation*>(c.get()) ? 1 : 0;
    }
    EXPECT_EQ(fireworks, 1);
    // No window opens any more, and the run does not stop.
    player()->setLocalPlayerDie();
    EXPECT_TRUE(openWindows().empty());
    EXPECT_FALSE(driver()->isPaused());
    // The bound of 4000 ms ends the loop if the request never comes, so the check after it fails
    // instead of the test hanging.
    while (requests.empty() && now() < reachedAt + 4000) {
        stepFrames(1);
    }
    EXPECT_EQ(requests, (std::vector<std::pair<int, int>>{{3, 2}}));
    // The clock moves by 32 ms and 2500 is no multiple of that, so the request can arrive on a
    // step slightly off the mark, such as 2528. The tolerance covers a little more than one step.
    EXPECT_NEAR(now() - reachedAt, 2500, 40);
}

TEST_F(GameSceneTest, TheOfferButtonStartsOncePerTriggerDistance) {
    // The number of games played takes part in the choice as well as the distance: after 3 games
    // the offer starts at 50, while the second run, with another count, does not start it at the
    // same distance.
    UserData::savePlayGameCount(3);
    startRun(1);
    profile()->setDistance(49);
    EXPECT_FALSE(game()->GiftBagTriggering());
    profile()->setDistance(50);
    EXPECT_TRUE(game()->GiftBagTriggering());
    // The distance is still 50 in the next frames, so the trigger has to remember that it has
    // fired there.
    EXPECT_FALSE(game()->GiftBagTriggering()) << "the distance stays at 50 for some frames";
    UserData::savePlayGameCount(4);
    endRun();
    startRun(1);
    profile()->setDistance(50);
    EXPECT_FALSE(game()->GiftBagTriggering());
}

TEST_F(GameSceneTest, KeysPlayAsTheButtonsDo) {
    UserData::saveDaoDanCount(3);
    startRun(1);
    stepUntilClock(600);
    key("space", true);
    stepFrames(1);
    EXPECT_EQ(player()->getMainActorState(), kStateJump);
    EXPECT_EQ(player()->getJumpCount(), 1);
    // A jump needs a fresh press: neither the frames a key is held nor the repeated key-down sent
    // by the system may use up the second jump. A different key bound to jump does count as a new
    // press.
    stepFrames(3);
    EXPECT_EQ(player()->getJumpCount(), 1) << "a held key is one press";
    key("space", true);  // the system's repeat
    stepFrames(1);
    EXPECT_EQ(player()->getJumpCount(), 1);
    key("space", false);
    key("w", true);
    stepFrames(1);
    EXPECT_EQ(player()->getJumpCount(), 2);
    key("w", false);

    key("x", true);
    key("k", true);
    // Both presses are handled in the same frame. One bullet is in flight and the firecrackers
    // drop from 3 to 2, so neither press swallows the other.
    stepFrames(1);
    EXPECT_EQ(SkillManage::getInstance()->countInFlight(), 1);
    EXPECT_EQ(profile()->getDaoDan(), 2);
    key("x", false);
    key("k", false);

    driver()->setGamePause(true);
    key("j", true);
    stepFrames(1);
    // The press is cleared rather than kept, or the shot would go off as soon as play resumed.
    EXPECT_FALSE(keys()->isKeyDown(kKeyAttack)) << "a press while paused is dropped";
    key("j", false);
    stepFrames(1);

    player()->hold(true);
    driver()->setGamePause(false);
    key("up", true);
    stepFrames(1);
    EXPECT_FALSE(player()->isHeld()) << "a press lets a held runner go";
}

// In a window, Enter and Escape (and the gamepad's A and B) press its confirm and its decline
// button, and nothing else hears that key press: not the controls, not the pause.
TEST_F(GameSceneTest, EnterAndEscapeAnswerTheWindowOnTopAndOnlyIt) {
    for (int id : {6, 7}) {
        GameNavigator::setWinFactory(id, [id] {
            return offer(id, id == 6 ? std::vector<std::string>{"buy", "close"}
                                     : std::vector<std::string>{"yes", "no", "give_up"});
        });
    }
    UserData::saveBulletCount(1);
    UserData::saveDaoDanCount(1);
    startRun(1);
    stepUntilClock(600);
    struct Case {
        const char* open;
        const char* answer;
        int bullets;  // gained
    };
    // An accepted pause window adds its 200 bullets and a declined one adds none. Escape appears
    // in both columns, because it opens the pause during play and declines the window while one is
    // open.
    const Case cases[] = {
        {"escape", "enter", 200},
        {"p", "escape", 0},
        {"pad_start", "pad_a", 200},
        {"escape", "pad_b", 0},
    };
    for (const Case& c : cases) {
        int bullets = profile()->getBullet();
        int jumps = player()->getJumpCount();
        key(c.open, true);
        key(c.open, false);
        stepFrames(1);
        ASSERT_EQ(openWindows(), std::vector<int>{7}) << c.open;
        // The frame runs with the key still down, so a key that answers the window and also has a
        // use in the run would show as a jump, a throw or a new pause.
        key(c.answer, true);
        stepFrames(1);
        EXPECT_TRUE(openWindows().empty()) << c.answer;
        EXPECT_FALSE(driver()->isPaused()) << c.answer;
        EXPECT_EQ(profile()->getBullet() - bullets, c.bullets) << c.answer;
        EXPECT_EQ(player()->getJumpCount(), jumps) << c.answer << " also jumped";
        EXPECT_FALSE(keys()->isKeyDown(kKeyJump | kKeyDaoDan)) << c.answer;
        key(c.answer, false);
        // Escape would open the pause again if its press or release reached the run once the
        // window had gone, so the windows are checked again after one more frame.
        stepFrames(1);
        EXPECT_TRUE(openWindows().empty()) << c.answer << " opened the pause again";
    }

    // A window that answers its keys itself keeps them from the run.
    game()->OpenPauseGameWin();
    ASSERT_EQ(openWindows(), std::vector<int>{7});
    // With window 7 already open, this adds the key focus to it and no second window appears.
    // Enter and Escape then press none of its buttons, and Escape does not reach the run's pause
    // either.
    GameNavigator::openWin(7)->addChild(WindowKeyFocus::create().get());
    key("enter", true);
    key("escape", true);
    stepFrames(1);
    EXPECT_EQ(openWindows(), std::vector<int>{7});
    for (int id : {6, 7}) {
        GameNavigator::setWinFactory(id, {});
    }
}

TEST_F(GameSceneTest, ATutorialDeathRevivesAtOnceWithoutAWindow) {
    // A first game turns the run into the tutorial, which uses map 0 although level 1 is started.
    // The gap therefore goes into map 0.
    UserData::saveFirstGame(true);
    addTutorialPictures();
    writeMap(0, test::RunMap::ground(200).gap(20, 27));
    startRun(1);
    ASSERT_TRUE(GameLogic::isTutorialRun());
    EXPECT_EQ(GameMap::DefaultInstance->getMapId(), 0);
    // The jump lesson holds the runner; its jump falls short of the gap's far side.
    for (int i = 0; i < 200 && !player()->isHeld(); ++i) {
        stepFrames(1);
    }
    ASSERT_TRUE(player()->isHeld());
    key("space", true);
    key("space", false);
    // 120 frames leave time for the jump, the fall into the gap and the revival. A height of at
    // least 144 means the runner is no longer down in the gap.
    stepFrames(120);
    EXPECT_EQ(player()->getSprintKind(), 1) << "revived, as a revival does, sprinting";
    EXPECT_FALSE(player()->isDead());
    EXPECT_TRUE(openWindows().empty());
    EXPECT_FALSE(driver()->isPaused());
    EXPECT_GE(player()->getMapY(), 144);
}

TEST_F(GameSceneTest, TeardownStoresTheRunAndLeavesNothingBehind) {
    UserData::savePlayGameCount(4);
    UserData::saveRedBag(30);
    startRun(1);
    stepFrames(5);
    profile()->setRedBag(12);
    profile()->setBullet(9);
    // An extra reference keeps the layer alive past endRun(). It shows that the run is stored when
    // the layer is destroyed, not when the scene is left.
    RefPtr<GameScene> kept(game());
    endRun();
    EXPECT_EQ(UserData::getPlayGameCount(), 4) << "the layer is still alive";
    kept = nullptr;
    EXPECT_EQ(UserData::getPlayGameCount(), 5);
    // Red packets from the run are added to the stored ones, 30 and 12 making 42, while the bullet
    // count of 9 replaces the stored value.
    EXPECT_EQ(UserData::getRedBag(), 42);
    EXPECT_EQ(UserData::getBulletCount(), 9);
    EXPECT_EQ(GameScene::defineGameScene, nullptr);
    EXPECT_EQ(GameLogic::defineGameLogic, nullptr);
    EXPECT_EQ(GameMap::DefaultInstance, nullptr);
    EXPECT_EQ(CombinationKey::DefaultCombinationKey, nullptr);
    EXPECT_EQ(VirKeyLayer::DefaultVirKey, nullptr);
    EXPECT_EQ(GameUILayer::DefaultInstance, nullptr);
    EXPECT_EQ(LocalPlayer::defaultLocalPlayer, nullptr);
    // These hooks lead into the run, so they have to be cleared with it, or code in the world that
    // asks for the time would call into a destroyed driver.
    EXPECT_EQ(RunHooks::gameClock, nullptr);
    EXPECT_EQ(RunHooks::runnerSprintKind, nullptr);
    EXPECT_TRUE(SkillManage::getInstance()->getCommomBullets().empty());
    EXPECT_EQ(GameCamera::getInstance()->getX(), 0);
    EXPECT_FALSE(audio().isBackgroundMusicPlaying());
    // Accepting the supply window is worth 100 bullets, so a listener left registered would change
    // the stored 9 or touch the destroyed layer.
    answer(6, 1);  // nobody listens any more
    EXPECT_EQ(UserData::getBulletCount(), 9);
}

}  // namespace
}  // namespace ld
