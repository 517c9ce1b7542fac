#include "platform/scene/Director.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Clock.h"
#include "platform/scene/Layer.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Scheduler.h"
#include "support/HeadlessFixture.h"

namespace ld {
namespace {

std::vector<std::string> g_directorLog;

// A scene that reports its life: enter, exit, clean-up and destruction.
class LoggingScene : public Scene {
public:
    static RefPtr<LoggingScene> create(std::string name) {
        RefPtr<LoggingScene> s(new LoggingScene);
        s->setName(name);
        s->m_name = std::move(name);
        return s->init() ? s : nullptr;
    }
    ~LoggingScene() override { g_directorLog.push_back(m_name + " destroyed"); }
    void onEnter() override {
        Scene::onEnter();
        g_directorLog.push_back(m_name + " enter");
    }
    void onExit() override {
        // The director still shows this scene as the running one while it exits.
        bool running = Director::getInstance()->getRunningScene() == this;
        g_directorLog.push_back(m_name + (running ? " exit" : " exit while not the running scene"));
        Scene::onExit();
    }
    void cleanup() override {
        g_directorLog.push_back(m_name + " cleanup");
        Scene::cleanup();
    }

private:
    std::string m_name;
};

class DirectorTest : public test::HeadlessFixture {
protected:
    void SetUp() override {
        HeadlessFixture::SetUp();
        g_directorLog.clear();
    }
    Director* director = Director::getInstance();
};

TEST_F(DirectorTest, DesignAreaAndFrameInterval) {
    EXPECT_EQ(director->getVisibleSize(), Size(800, 480));
    EXPECT_EQ(director->getVisibleOrigin(), Vec2(0, 0));
    EXPECT_DOUBLE_EQ(director->getAnimationInterval(), 1.0 / 32);
}

TEST_F(DirectorTest, ReplacingTheSceneTakesEffectBetweenFrames) {
    auto first = LoggingScene::create("A");
    director->runWithScene(first.get());
    EXPECT_EQ(director->getRunningScene(), first.get());
    EXPECT_EQ(g_directorLog, std::vector<std::string>{"A enter"});

    std::string seenLaterInFrame;
    first->scheduleOnce(
        [&](float) {
            director->replaceScene(LoggingScene::create("B").get());
            g_directorLog.push_back("asked");
        },
        1.0f / 32, "change");
    // A timer that runs after the request in the same frame still sees the old scene.
    first->scheduleOnce([&](float) { seenLaterInFrame = director->getRunningScene()->getName(); },
                        1.0f / 32, "after");
    first = nullptr;
    stepFrames(1);
    EXPECT_EQ(seenLaterInFrame, "A");
    EXPECT_EQ(g_directorLog, (std::vector<std::string>{"A enter", "asked", "A exit", "A cleanup",
                                                       "A destroyed", "B enter"}));
    EXPECT_FALSE(director->hasPendingScene());
}

TEST_F(DirectorTest, TheLastRequestOfAFrameWinsAndAKeptSceneSurvives) {
    auto first = LoggingScene::create("A");
    director->runWithScene(first.get());
    director->replaceScene(LoggingScene::create("B").get());
    director->replaceScene(LoggingScene::create("C").get());
    EXPECT_EQ(g_directorLog, (std::vector<std::string>{"A enter", "B destroyed"}));
    stepFrames(1);
    // `first` still holds A: it exits and is cleaned up but lives on.
    EXPECT_EQ(g_directorLog, (std::vector<std::string>{"A enter", "B destroyed", "A exit",
                                                       "A cleanup", "C enter"}));
    EXPECT_FALSE(first->isRunning());
}

TEST_F(DirectorTest, AStoppedLoopLetsTimePassWithoutUpdating) {
    runEmptyScene();
    int ticks = 0;
    director->getRunningScene()->schedule([&](float) { ++ticks; }, 0, "t");
    stepFrames(4);
    director->stopAnimation();
    stepFrames(4);
    EXPECT_EQ(ticks, 4);
    EXPECT_EQ(backend().getDrawCount(), 4);
    EXPECT_EQ(Clock::nowMillis(), kStartMillis + 250);
    director->startAnimation();
    stepFrames(1);
    EXPECT_EQ(ticks, 5);

    director->end();
    EXPECT_FALSE(loop().step());
    EXPECT_EQ(ticks, 5);
}

TEST_F(DirectorTest, AScreensSceneHoldsItsLayerOrIsNotMade) {
    EXPECT_EQ(Scene::createWith(nullptr), nullptr) << "a screen that failed to build";
    auto layer = Layer::create();
    layer->setTag(7);
    auto scene = Scene::createWith(layer.get());
    ASSERT_TRUE(scene);
    EXPECT_EQ(scene->getChildrenCount(), 1u);
    EXPECT_EQ(scene->getChildByTag(7), layer.get());
    EXPECT_EQ(scene->getContentSize().width, 800);
}

}  // namespace
}  // namespace ld
