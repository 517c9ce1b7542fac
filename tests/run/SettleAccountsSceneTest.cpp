#include "run/SettleAccountsScene.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "app/HelloWorld.h"
#include "data/GameEventData.h"
#include "platform/core/Clock.h"
#include "platform/render/Sprite.h"
#include "support/GameFixture.h"
#include "ui/BitmapNumLabel.h"
#include "ui/DiversityGiftBagWin.h"
#include "ui/GameEvents.h"
#include "ui/GameNavigator.h"
#include "ui/KeyFocus.h"
#include "ui/OpenWindows.h"
#include "world/MDAnimation.h"

namespace ld {
namespace {

using Outcome = SettleAccountsScene::Outcome;

std::vector<std::pair<int, int>> g_requests;

// How a run ended, as the profile holds it when the results are built.
struct RunEnd {
    int mode = 1;
    int level = 3;
    bool reached = false;
    int score = 0;
    int distance = 0;
    int role = 1;
    int roleLevel = 1;
};

class SettleAccountsSceneTest : public test::GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        ASSERT_TRUE(HelloWorld::loadTables());
        g_requests.clear();
        SceneChange::replaceScene = [](int n, int o) { g_requests.emplace_back(n, o); };
        GameResource::getInstance()->LoadGameOver();
    }

    SettleAccountsScene* showResults(const RunEnd& end) {
        Role* p = Role::getInstance();
        p->gameMode = end.mode;
        p->levelId = end.level;
        p->targetReached = end.reached;
        p->setScore(end.score);
        p->setDistance(end.distance);
        p->setRoleId(end.role);
        UserData::saveRoleLevel(end.role, end.roleLevel);
        p->loadRoleBonus();
        // A screen of its own each time, entered at once.
        Director::getInstance()->reset();
        auto scene = SettleAccountsScene::createScene();
        EXPECT_TRUE(scene);
        if (!scene) {
            return nullptr;
        }
        Director::getInstance()->runWithScene(scene.get());
        stepFrames(1);
        return screen<SettleAccountsScene>();
    }

    void press(SettleAccountsScene* results, int tag) {
        ASSERT_TRUE(results);
        tap(results->getButton(tag));
    }
    void pressInTopWindow(const std::string& name) {
        stepFrames(20);  // the window's opening pop is over
        std::vector<OpenWindow> open = listOpenWindows();
        ASSERT_FALSE(open.empty());
        for (const OpenButton& b : open.back().buttons) {
            if (b.name == name) {
                tapAt((b.rect.minX() + b.rect.maxX()) / 2, (b.rect.minY() + b.rect.maxY()) / 2);
                return;
            }
        }
        FAIL() << "no button " << name << " in " << open.back().name;
    }

    static std::array<int, 4> ranking() {
        int r[4];
        UserData::getRankListData(r);
        return {r[0], r[1], r[2], r[3]};
    }
    // The pictures shown on the screen itself, by file.
    static std::set<std::string> pictures(SettleAccountsScene* results) {
        std::set<std::string> files;
        for (const auto& c : results->getChildren()) {
            auto* s = dynamic_cast<Sprite*>(c.get());
            if (s && !dynamic_cast<MDAnimation*>(s) && s->getTexture()) {
                files.insert(s->getTexture()->name());
            }
        }
        return files;
    }
    static std::vector<std::string> fireworksShown(SettleAccountsScene* results) {
        std::vector<std::string> shown;
        for (const auto& c : results->getChildren()) {
            if (auto* f = dynamic_cast<MDAnimation*>(c.get())) {
                shown.push_back(f->getAnimationName() + " " +
                                std::to_string(static_cast<int>(f->getPositionX())) + "," +
                                std::to_string(static_cast<int>(f->getPositionY())));
            }
        }
        return shown;
    }
};

TEST_F(SettleAccountsSceneTest, TheFinalScoreCarriesTheRoleLevelsScoreBonus) {
    const struct {
        int role;
        int roleLevel;  // scoreAdd of config/rolelevel.plist: 0, 10, 36, 49, 100
        int score;
        int expected;
    } cases[] = {
        {1, 1, 1000, 1000},  {1, 11, 1000, 1100},  {2, 37, 1234, 1678},
        {3, 50, 1000, 1490}, {3, 100, 1234, 2468}, {2, 100, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("role " + std::to_string(c.role) + " at level " + std::to_string(c.roleLevel));
        UserData::saveRankListData(std::array<int, 4>{}.data());
        SettleAccountsScene* results = showResults(
            {.score = c.score, .distance = 57, .role = c.role, .roleLevel = c.roleLevel});
        ASSERT_TRUE(results);
        EXPECT_EQ(results->getFinalScore(), c.expected);
        EXPECT_EQ(ranking()[0], c.expected) << "the final score is ranked, not the run's";
        EXPECT_EQ(UserData::getToDayBestScore(), c.expected);
        EXPECT_EQ(results->getDistanceLabel()->getContentSize().width, 3 * 22) << "\"57m\"";
        stepFrames(70);
        EXPECT_EQ(results->getShownScore(), c.expected);
        EXPECT_EQ(results->getScoreLabel()->getContentSize().width,
                  static_cast<float>(std::to_string(c.expected).size() * 22));
        UserData::saveToDayBestScore(0);
        UserData::resetToDayCounters();
    }
}

TEST_F(SettleAccountsSceneTest, TheRankingTakesTheFinalScoreAtItsPlace) {
    const struct {
        int score;
        std::array<int, 4> after;
    } cases[] = {
        {6000, {6000, 5000, 4000, 3000}}, {4500, {5000, 4500, 4000, 3000}},
        {3500, {5000, 4000, 3500, 3000}}, {2500, {5000, 4000, 3000, 2500}},
        {2000, {5000, 4000, 3000, 2000}}, {1000, {5000, 4000, 3000, 2000}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.score);
        const int before[4] = {5000, 4000, 3000, 2000};
        UserData::saveRankListData(before);
        showResults({.score = c.score});
        EXPECT_EQ(ranking(), c.after);
    }
}

TEST_F(SettleAccountsSceneTest, TheCountTakesOneOrTwoSecondsAndStopsOnTheFinalScore) {
    const struct {
        int score;
        int duration;
    } cases[] = {{998, 1000}, {999, 2000}, {5000, 2000}, {0, 1000}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.score);
        const int64_t start = Clock::nowMillis();
        SettleAccountsScene* results = showResults({.score = c.score});
        ASSERT_TRUE(results);
        EXPECT_EQ(results->getCountDuration(), c.duration);
        int last = 0;
        int64_t doneAt = -1;
        for (int frame = 0; frame < 100 && doneAt < 0; ++frame) {
            stepFrames(1);
            EXPECT_GE(results->getShownScore(), last);
            EXPECT_LE(results->getShownScore(), c.score);
            last = results->getShownScore();
            if (!results->isCounting()) {
                doneAt = Clock::nowMillis() - start;
            }
        }
        EXPECT_EQ(results->getShownScore(), c.score);
        if (c.score == 0) {
            EXPECT_LT(doneAt, 100) << "nothing to count: done at the first step";
        } else {
            EXPECT_GE(doneAt, c.duration - 32);
            EXPECT_LE(doneAt, c.duration + 64);
        }
    }
}

TEST_F(SettleAccountsSceneTest, EachOutcomeShowsItsPicturesButtonsAwardAndReport) {
    const struct {
        const char* what;
        RunEnd end;
        int accomplished;
        Outcome outcome;
        std::set<int> tags;
        float mainX;  // the centre of the first bottom button
        int award;
        std::vector<std::string> reports;
        std::set<std::string> shown;
        const char* sound;
    } cases[] = {
        {"won",
         {.level = 3, .reached = true},
         3,
         Outcome::Won,
         {1, 3, 4},
         400,
         200,
         {"levelFinish 第3关"},
         {"ui/other/other_27.png", "ui/langImg/00049.png", "ui/other/other_16.png"},
         "sounds/uiyanhua.mp3"},
        {"missed, new",
         {.level = 3},
         2,
         Outcome::MissedOpen,
         {2, 3, 4, 5},
         310,
         0,
         {"levelFail 第3关"},
         {"ui/other/other_26.png", "ui/langImg/00050.png", "ui/langImg/00052.png"},
         "sounds/uiscoreCalculate.mp3"},
        {"missed, finished before",
         {.level = 3},
         5,
         Outcome::MissedDone,
         {1, 3, 4},
         400,
         0,
         {"levelFail 第3关"},
         {"ui/other/other_26.png", "ui/langImg/00050.png"},
         "sounds/uiscoreCalculate.mp3"},
        {"endless",
         {.mode = 2, .level = 1},
         12,
         Outcome::Endless,
         {1, 3, 4},
         400,
         100,
         {},
         {"ui/other/other_19.png", "ui/langImg/00027.png", "ui/other/other_16.png"},
         "sounds/uiyanhua.mp3"},
        {"endless, after level 20's prompt was looked at",
         {.mode = 2, .level = 20},
         12,
         Outcome::Endless,
         {1, 3, 4},
         400,
         100,
         {},
         {"ui/other/other_19.png", "ui/langImg/00027.png", "ui/other/other_16.png"},
         "sounds/uiyanhua.mp3"},
        {"a level without a row",
         {.level = 101},
         1,
         Outcome::MissedDone,
         {1, 3, 4},
         400,
         0,
         {},
         {"ui/other/other_26.png", "ui/langImg/00050.png"},
         "sounds/uiscoreCalculate.mp3"},
        {"no mode", {.mode = 3}, 1, Outcome::None, {1, 3, 4}, 400, 0, {}, {}, nullptr},
    };
    const std::set<std::string> outcomePictures = {"ui/other/other_27.png", "ui/other/other_26.png",
                                                   "ui/other/other_19.png", "ui/other/other_16.png",
                                                   "ui/langImg/00049.png",  "ui/langImg/00050.png",
                                                   "ui/langImg/00052.png",  "ui/langImg/00027.png"};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        UserData::saveRedBag(50);
        UserData::saveAccomplishLevelCount(c.accomplished);
        reports.clear();
        audio().clearCalls();
        SettleAccountsScene* results = showResults(c.end);
        ASSERT_TRUE(results);
        EXPECT_EQ(results->getOutcome(), c.outcome);
        std::set<int> tags;
        for (int tag = 1; tag <= 5; ++tag) {
            if (results->getButton(tag)) {
                tags.insert(tag);
            }
        }
        EXPECT_EQ(tags, c.tags);
        Button* first = results->getButton(c.tags.count(1) ? 1 : 2);
        EXPECT_FLOAT_EQ(centre(first).x, c.mainX);
        if (c.tags.count(5)) {
            EXPECT_FLOAT_EQ(centre(results->getButton(5)).x, 490);
        }
        EXPECT_EQ(UserData::getRedBag(), 50 + c.award);
        EXPECT_EQ(results->getAwardLabel() != nullptr, c.award > 0);
        EXPECT_EQ(reports, c.reports);
        std::set<std::string> shown;
        for (const std::string& p : pictures(results)) {
            if (outcomePictures.count(p)) {
                shown.insert(p);
            }
        }
        EXPECT_EQ(shown, c.shown);
        if (c.sound) {
            EXPECT_EQ(played(c.sound), 1);
        }
    }
}

TEST_F(SettleAccountsSceneTest, AScreenWithoutAModeLeavesNowhere) {
    SettleAccountsScene* results = showResults({.mode = 0});
    press(results, SettleAccountsScene::kTagMenu);
    EXPECT_TRUE(g_requests.empty());
    EXPECT_FALSE(results->isLeaving());
}

TEST_F(SettleAccountsSceneTest, TheAwardIsPaidOnceAsTheScreenIsBuilt) {
    UserData::saveRedBag(50);
    SettleAccountsScene* results = showResults({.level = 3, .reached = true});
    ASSERT_TRUE(results);
    EXPECT_EQ(UserData::getRedBag(), 250) << "before any button";
    stepFrames(60);  // the bundle window opens by itself
    pressInTopWindow("close");
    press(results, SettleAccountsScene::kTagBundle);
    pressInTopWindow("close");
    press(results, SettleAccountsScene::kTagMenu);
    EXPECT_EQ(g_requests, (std::vector<std::pair<int, int>>{{1, 3}}));
    EXPECT_EQ(UserData::getRedBag(), 250);
}

TEST_F(SettleAccountsSceneTest, ThePassIsRefusedShortOfRedPacketsAndPaidOnceWithThem) {
    UserData::saveAccomplishLevelCount(2);
    UserData::saveRedBag(1999);
    SettleAccountsScene* results = showResults({.level = 3, .score = 500});
    ASSERT_EQ(results->getOutcome(), Outcome::MissedOpen);
    press(results, SettleAccountsScene::kTagContinue);
    EXPECT_EQ(normalWindows(), std::vector<int>{19}) << "the red-packet offer";
    EXPECT_EQ(UserData::getRedBag(), 1999);
    EXPECT_EQ(UserData::getAccomplishLevelCount(), 2);
    EXPECT_TRUE(g_requests.empty());
    pressInTopWindow("close");

    UserData::saveRedBag(2500);
    // The level selection of a retry may have moved the profile's level meanwhile.
    Role::getInstance()->levelId = 7;
    // Two fingers lifted from the pass in one frame.
    Vec2 c = centre(results->getButton(SettleAccountsScene::kTagContinue));
    twoFingerTap(c.x, c.y);
    EXPECT_EQ(UserData::getRedBag(), 500);
    EXPECT_EQ(UserData::getAccomplishLevelCount(), 3) << "the run's level, passed";
    EXPECT_TRUE(Role::getInstance()->returnToLevelSelect);
    EXPECT_EQ(g_requests, (std::vector<std::pair<int, int>>{{1, 3}}));
    press(results, SettleAccountsScene::kTagContinue);
    EXPECT_EQ(UserData::getRedBag(), 500) << "nothing more once the menu is asked for";
}

TEST_F(SettleAccountsSceneTest, TheRetrysLevelSelectionComesBackToTheItemSelection) {
    UserData::saveAccomplishLevelCount(2);
    UserData::saveRoleTiLi(50);
    SettleAccountsScene* results = showResults({.level = 3});
    stepFrames(50);
    pressInTopWindow("close");  // the bundle window that came by itself
    press(results, SettleAccountsScene::kTagRetry);
    EXPECT_EQ(normalWindows(), std::vector<int>{15});
    pressInTopWindow("back");
    EXPECT_EQ(normalWindows(), std::vector<int>{22});
    pressInTopWindow("level2");
    pressInTopWindow("start");  // the level prompt's
    EXPECT_EQ(normalWindows(), std::vector<int>{15});
    EXPECT_EQ(Role::getInstance()->levelId, 2);
    pressInTopWindow("start");
    EXPECT_EQ(g_requests, (std::vector<std::pair<int, int>>{{2, 1}}));
    EXPECT_EQ(UserData::getRoleTiLi(), 40);
}

TEST_F(SettleAccountsSceneTest, TheWaysBackToTheMenu) {
    const struct {
        const char* what;
        RunEnd end;
        int tag;  // 0: the Escape key
        bool toLevelSelection;
    } cases[] = {
        {"won, main button", {.reached = true}, 1, true},
        {"missed before, main button", {.level = 1}, 1, true},
        {"endless, main button", {.mode = 2, .level = 1}, 1, false},
        {"won, close", {.reached = true}, 4, false},
        {"won, escape", {.reached = true}, 0, false},
    };
    UserData::saveAccomplishLevelCount(1);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        g_requests.clear();
        Role::getInstance()->returnToLevelSelect = !c.toLevelSelection;
        SettleAccountsScene* results = showResults(c.end);
        if (c.tag == 0) {
            key("escape", true);
            stepFrames(1);
            key("escape", false);
            stepFrames(1);
        } else {
            press(results, c.tag);
        }
        EXPECT_EQ(g_requests, (std::vector<std::pair<int, int>>{{1, 3}}));
        EXPECT_EQ(Role::getInstance()->returnToLevelSelect, c.toLevelSelection);
    }
}

TEST_F(SettleAccountsSceneTest, EscapeClosesTheTopWindowFirst) {
    SettleAccountsScene* results = showResults({.reached = true});
    press(results, SettleAccountsScene::kTagBundle);
    ASSERT_EQ(normalWindows(), std::vector<int>{21});
    key("escape", true);
    stepFrames(1);
    key("escape", false);
    stepFrames(1);
    EXPECT_TRUE(normalWindows().empty());
    EXPECT_TRUE(g_requests.empty());
}

TEST_F(SettleAccountsSceneTest, TwoButtonsLiftedInOneFrameAskForTheMenuOnce) {
    SettleAccountsScene* results = showResults({.reached = true});
    Vec2 menu = centre(results->getButton(SettleAccountsScene::kTagMenu));
    Vec2 close = centre(results->getButton(SettleAccountsScene::kTagClose));
    touchDown(0, menu.x, menu.y);
    touchDown(1, close.x, close.y);
    stepFrames(1);
    touchUp(0, menu.x, menu.y);
    touchUp(1, close.x, close.y);
    stepFrames(1);
    EXPECT_EQ(g_requests.size(), 1u);
    EXPECT_TRUE(Role::getInstance()->returnToLevelSelect) << "the first lift's";
}

TEST_F(SettleAccountsSceneTest, AClickOrEnterShowsTheFinalScoreAtOnce) {
    for (bool byKey : {false, true}) {
        SCOPED_TRACE(byKey ? "enter" : "click");
        SettleAccountsScene* results = showResults({.score = 5000});
        stepFrames(3);
        ASSERT_TRUE(results->isCounting());
        if (byKey) {
            key("enter", true);
            stepFrames(1);
            key("enter", false);
        } else {
            touchDown(0, 150, 300);
            stepFrames(1);
            touchUp(0, 150, 300);
        }
        stepFrames(1);
        EXPECT_FALSE(results->isCounting());
        EXPECT_EQ(results->getShownScore(), 5000);
        EXPECT_TRUE(g_requests.empty());
    }
}

TEST_F(SettleAccountsSceneTest, TheBundleWindowComesAfterASecondAndAHalfOnceAtATime) {
    const struct {
        RunEnd end;
        int variant;
    } cases[] = {{{.reached = true}, 1}, {{.level = 1}, 2}, {{.mode = 2, .level = 1}, 2}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.variant);
        SettleAccountsScene* results = showResults(c.end);
        stepFrames(45);
        EXPECT_TRUE(normalWindows().empty());
        stepFrames(4);
        ASSERT_EQ(normalWindows(), std::vector<int>{21});
        auto* bundle = dynamic_cast<DiversityGiftBagWin*>(GameNavigator::openWin(21));
        ASSERT_TRUE(bundle);
        EXPECT_EQ(bundle->getVariant(), c.variant);
        pressInTopWindow("close");
        press(results, SettleAccountsScene::kTagBundle);
        EXPECT_EQ(normalWindows(), std::vector<int>{21});
    }
}

TEST_F(SettleAccountsSceneTest, AWonLevelFiresThreeFireworks) {
    const struct {
        int level;
        std::vector<std::string> shown;
    } cases[] = {
        {3, {"fireworks1 430,280", "fireworks2 430,140", "fireworks3 430,230"}},
        {20, {"fireworks1 240,310", "fireworks2 395,190", "fireworks3 560,310"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.level);
        SettleAccountsScene* results = showResults({.level = c.level, .reached = true});
        // Shown at once, 0.2 s and 0.6 s later; each burst is gone after its 0.6 s.
        EXPECT_EQ(fireworksShown(results),
                  std::vector<std::string>(c.shown.begin(), c.shown.begin() + 1));
        stepFrames(6);
        EXPECT_EQ(fireworksShown(results),
                  std::vector<std::string>(c.shown.begin(), c.shown.begin() + 2));
        stepFrames(13);
        std::vector<std::string> last = fireworksShown(results);
        EXPECT_NE(std::find(last.begin(), last.end(), c.shown[2]), last.end());
    }
    EXPECT_TRUE(fireworksShown(showResults({.level = 3})).empty()) << "a missed level";
}

TEST_F(SettleAccountsSceneTest, LeavingStopsTheMusicAndTheEffects) {
    showResults({.reached = true});
    audio().clearCalls();
    Director::getInstance()->reset();
    using Op = RecordingAudioEngine::Call::Op;
    bool music = false;
    bool effects = false;
    for (const auto& call : audio().calls()) {
        music = music || call.op == Op::StopMusic;
        effects = effects || call.op == Op::StopAllEffects;
    }
    EXPECT_TRUE(music);
    EXPECT_TRUE(effects);
}

}  // namespace
}  // namespace ld
