#include "app/AppDelegate.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/HelloWorld.h"
#include "data/GameEventData.h"
#include "menu/GameMainMenu.h"
#include "platform/core/Clock.h"
#include "platform/headless/HeadlessBackend.h"
#include "run/GameLogic.h"
#include "support/GameFixture.h"
#include "ui/GameEvents.h"
#include "ui/SceneChange.h"
#include "world/GameMap.h"

namespace ld {
namespace {

using Start = AppDelegate::Start;

class AppDelegateTest : public test::GameFixture {
protected:
    void TearDown() override {
        app.reset();
        GameFixture::TearDown();
    }

    // The game launched as main() launches it, the first frame run.
    void launch(AppDelegate::Options options) {
        app.reset();
        Director::getInstance()->reset();
        app = std::make_unique<AppDelegate>(std::move(options));
        ASSERT_TRUE(app->applicationDidFinishLaunching());
        stepFrames(1);
    }
    static AppDelegate::Options runOf(int level) {
        AppDelegate::Options o;
        o.start = Start::Run;
        o.run = {false, level};
        return o;
    }
    static GameLogic* driver() { return GameLogic::defineGameLogic; }

    std::unique_ptr<AppDelegate> app;
};

TEST_F(AppDelegateTest, EveryStartGoesThroughTheLifecycleHandler) {
    UserData::saveFirstGame(true);
    launch({});
    EXPECT_TRUE(screen<HelloWorld>());
    EXPECT_DOUBLE_EQ(Director::getInstance()->getAnimationInterval(), 1.0 / 32);
    EXPECT_EQ(SceneChange::replaceScene, &LoadScene::requestChange);
    EXPECT_EQ(reports, std::vector<std::string>{"start "});

    launch({.start = Start::Menu});
    EXPECT_TRUE(screen<GameMainMenu>());

    // A designer's run plays the level asked for, the tutorial pending or not.
    launch(runOf(2));
    ASSERT_TRUE(screen<GameScene>());
    EXPECT_FALSE(GameLogic::isTutorialRun());
    EXPECT_EQ(GameMap::DefaultInstance->getMapId(), 2);
    EXPECT_EQ(Role::getInstance()->levelId, 2);

    app.reset();
    EXPECT_FALSE(GameData::pStdLevelProvider) << "the tables go with the application";
    EXPECT_FALSE(SceneChange::replaceScene);
    EXPECT_FALSE(Analytics::isStarted());
}

TEST_F(AppDelegateTest, TheBackgroundOpensThePauseWindowOnlyOnARunGoingOn) {
    const struct {
        const char* what;
        int level;
        int bullets;  // 0 on level 2: the supply offer is open from the start
        bool reached;
        std::vector<int> windowsAfter;
    } cases[] = {
        {"running", 2, 5, false, {7}},
        {"held by the supply offer", 2, 0, false, {6}},
        {"level reached", 2, 5, true, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The run before stores its ammunition as it goes.
        app.reset();
        Director::getInstance()->reset();
        UserData::saveBulletCount(c.bullets);
        UserData::saveDaoDanCount(5);
        launch(runOf(c.level));
        Role::getInstance()->targetReached = c.reached;
        reports.clear();
        app->applicationDidEnterBackground();
        EXPECT_EQ(normalWindows(), c.windowsAfter);
        EXPECT_TRUE(driver()->isPaused() || c.reached);
        EXPECT_FALSE(Director::getInstance()->isAnimating());
        app->applicationWillEnterForeground();
        EXPECT_TRUE(Director::getInstance()->isAnimating());
        EXPECT_EQ(reports, (std::vector<std::string>{"background ", "foreground "}));
    }
    // On the way to the results the run is left alone.
    app.reset();
    Director::getInstance()->reset();
    UserData::saveBulletCount(5);
    launch(runOf(2));
    ASSERT_TRUE(normalWindows().empty());
    SceneChange::request(SceneChange::kResults, SceneChange::kRun);
    app->applicationDidEnterBackground();
    EXPECT_TRUE(normalWindows().empty());
}

TEST_F(AppDelegateTest, BackOnTheMenuTheTimeAwayEarnsStamina) {
    UserData::saveRoleTiLi(40);
    UserData::saveRoleTiLiCountDownLo(TimeStamp::loInt(Clock::nowMillis()));
    UserData::saveRoleTiLiCountDownHi(TimeStamp::hiInt(Clock::nowMillis()));
    launch({.start = Start::Menu});
    app->applicationDidEnterBackground();
    EXPECT_TRUE(normalWindows().empty());
    EXPECT_FALSE(Director::getInstance()->isAnimating());
    Clock::advance(11 * 60'000);
    app->applicationWillEnterForeground();
    EXPECT_EQ(UserData::getRoleTiLi(), 42);
}

// A backend that closes the window, as the player does, at a given frame.
class CloseAt : public Backend {
public:
    CloseAt(int64_t frame, std::function<void()> before)
        : m_inner(Script{}, -1), m_frame(frame), m_before(std::move(before)) {}
    void pollInput(std::vector<InputEvent>& out) override {
        m_inner.pollInput(out);
        if (m_inner.getFrame() == m_frame) {
            m_before();
            out.push_back({InputEvent::Kind::Quit, 0, {}, {}});
        }
    }
    void draw(Scene* scene) override { m_inner.draw(scene); }
    float waitNextFrame(double interval) override { return m_inner.waitNextFrame(interval); }

private:
    HeadlessBackend m_inner;
    int64_t m_frame;
    std::function<void()> m_before;
};

TEST_F(AppDelegateTest, ClosingTheWindowInARunStoresWhatLeavingTheRunStores) {
    // The award map as a level: red packets all the way, nothing to stop the runner.
    UserData::saveBulletCount(5);
    UserData::saveDaoDanCount(5);
    Director::getInstance()->reset();
    AppDelegate game(runOf(101));
    int redBag = -1;
    int bullets = -1;
    CloseAt window(150, [&] {
        redBag = Role::getInstance()->getRedBag();
        bullets = Role::getInstance()->bullet;
    });
    EXPECT_EQ(game.run(window), 0);
    ASSERT_GT(redBag, 0);
    EXPECT_EQ(UserData::getRedBag(), redBag);
    EXPECT_EQ(UserData::getBulletCount(), bullets);
    EXPECT_EQ(UserData::getPlayGameCount(), 1);
    EXPECT_FALSE(GameScene::defineGameScene) << "the run was torn down";
    EXPECT_EQ(reports.back(), "end ");
}

}  // namespace
}  // namespace ld
