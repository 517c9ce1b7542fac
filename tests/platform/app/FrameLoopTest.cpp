#include "platform/app/FrameLoop.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/app/Application.h"
#include "platform/audio/AudioEngine.h"
#include "platform/core/Clock.h"
#include "platform/event/EventDispatcher.h"
#include "platform/scene/Director.h"
#include "platform/scene/Scene.h"
#include "support/HeadlessFixture.h"

namespace ld {
namespace {

std::vector<std::string> g_log;

// Hands the loop one touch per frame and logs the calls.
class FakeBackend : public Backend {
public:
    void pollInput(std::vector<InputEvent>& out) override {
        g_log.push_back("poll");
        for (auto& e : next) {
            out.push_back(e);
        }
        next.clear();
    }
    void draw(Scene* scene) override {
        g_log.push_back(scene ? "draw " + scene->getName() : "draw none");
    }
    float waitNextFrame(double interval) override {
        g_log.push_back("wait");
        return static_cast<float>(interval);
    }
    std::vector<InputEvent> next;
};

// A browser's frames run under its animation frame and never come back to the caller.
class BrowserLikeBackend : public FakeBackend {
public:
    void runFrames(const std::function<bool()>& frame) override {
        while (frame()) {
        }
        g_log.push_back(Director::getInstance()->getRunningScene() ? "frames over, scene left"
                                                                   : "frames over");
    }
};

class LifecycleApp : public Application {
public:
    bool applicationDidFinishLaunching() override {
        g_log.push_back("launched");
        auto scene = Scene::create();
        scene->setName("first");
        auto second = Scene::create();
        second->setName("second");
        auto touches = EventListenerTouchOneByOne::create();
        touches->onTouchBegan = [second](const Touch&) {
            g_log.push_back("touch");
            Director::getInstance()->replaceScene(second.get());
            return true;
        };
        Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(
            touches.get(), scene.get());
        scene->schedule([](float) { g_log.push_back("timer"); }, 0, "t");
        Director::getInstance()->runWithScene(scene.get());
        return launch;
    }
    // Each says whether the sound is off by the time the application hears of it.
    void applicationDidEnterBackground() override {
        g_log.push_back(AudioEngine::getInstance().isMuted() ? "background muted" : "background");
        Application::applicationDidEnterBackground();
    }
    void applicationWillEnterForeground() override {
        g_log.push_back(AudioEngine::getInstance().isMuted() ? "foreground muted" : "foreground");
        Application::applicationWillEnterForeground();
    }
    void applicationWillTerminate() override { g_log.push_back("terminate"); }
    bool launch = true;
};

class FrameLoopTest : public test::HeadlessFixture {
protected:
    void SetUp() override {
        HeadlessFixture::SetUp();
        g_log.clear();
    }
};

TEST_F(FrameLoopTest, AFrameIsInputThenTimersThenSceneChangeThenDraw) {
    LifecycleApp app;
    ASSERT_TRUE(app.applicationDidFinishLaunching());
    FakeBackend backend;
    FrameLoop loop(backend, &app);
    backend.next.push_back({InputEvent::Kind::TouchDown, 0, {1, 1}, {}});
    EXPECT_TRUE(loop.step());
    EXPECT_EQ(g_log, (std::vector<std::string>{"launched", "poll", "touch", "timer", "draw second",
                                               "wait"}));
}

// In the background the frame loop stops and the sound is held where it is; back in the
// foreground both go on.
TEST_F(FrameLoopTest, LifecycleEventsReachTheApplicationAndStopTheLoop) {
    AudioEngine::install(std::make_unique<RecordingAudioEngine>());
    auto& audio = dynamic_cast<RecordingAudioEngine&>(AudioEngine::getInstance());
    audio.playBackgroundMusic("sounds/backmainMenu.mp3", true);
    LifecycleApp app;
    FakeBackend backend;
    FrameLoop loop(backend, &app);
    app.applicationDidFinishLaunching();
    g_log.clear();
    backend.next.push_back({InputEvent::Kind::Background, 0, {}, {}});
    loop.step();
    EXPECT_TRUE(audio.isPaused());
    EXPECT_EQ(audio.currentMusic(), "sounds/backmainMenu.mp3");
    backend.next.push_back({InputEvent::Kind::Foreground, 0, {}, {}});
    loop.step();
    EXPECT_FALSE(audio.isPaused());
    AudioEngine::install(nullptr);
    backend.next.push_back({InputEvent::Kind::Quit, 0, {}, {}});
    EXPECT_FALSE(loop.step());
    EXPECT_EQ(g_log,
              (std::vector<std::string>{"poll", "background muted", "wait", "poll", "foreground",
                                        "timer", "draw first", "wait", "poll"}));
    EXPECT_FALSE(AudioEngine::getInstance().isMuted());
}

TEST_F(FrameLoopTest, RunLaunchesLoopsAndTerminates) {
    LifecycleApp app;
    FakeBackend backend;
    backend.next.push_back({InputEvent::Kind::Quit, 0, {}, {}});
    EXPECT_EQ(app.run(backend), 0);
    EXPECT_EQ(g_log, (std::vector<std::string>{"launched", "poll", "terminate"}));
    EXPECT_EQ(Director::getInstance()->getRunningScene(), nullptr);

    LifecycleApp failing;
    failing.launch = false;
    EXPECT_EQ(failing.run(backend), 1);
    EXPECT_EQ(Application::getInstance(), &failing);
}

// What follows the frames would never run in a browser: the end (the store closed with it)
// comes within the last frame.
TEST_F(FrameLoopTest, TheEndComesWithinTheLastFrame) {
    LifecycleApp app;
    BrowserLikeBackend backend;
    backend.next.push_back({InputEvent::Kind::Quit, 0, {}, {}});
    EXPECT_EQ(app.run(backend), 0);
    EXPECT_EQ(g_log, (std::vector<std::string>{"launched", "poll", "terminate", "frames over"}));
}

// A launch takes time on a real clock (here 7 ms each time it is read). What it reads is the
// time a run made at launch starts from: the launch sees one time, and the first frame steps
// from it, as the frames after it step from the one before (a replay of the run holds only
// the clock's steps).
TEST_F(FrameLoopTest, TheLaunchSeesOneTimeAndTheFirstFrameStepsFromIt) {
    class TimedApp : public Application {
    public:
        bool applicationDidFinishLaunching() override {
            readings = {Clock::nowMillis(), Clock::nowMillis()};
            auto scene = Scene::create();
            scene->schedule([this](float dt) { steps.push_back(dt); }, 0, "t");
            Director::getInstance()->runWithScene(scene.get());
            return true;
        }
        std::vector<int64_t> readings;
        std::vector<float> steps;
    };
    int64_t clock = kStartMillis;
    Clock::useWallClock([&clock] { return clock += 7; });
    TimedApp app;
    FakeBackend backend;
    Clock::latch();  // as Application::run does before launching
    ASSERT_TRUE(app.applicationDidFinishLaunching());
    FrameLoop loop(backend, &app);
    loop.step();
    loop.step();
    ASSERT_EQ(app.readings.size(), 2u);
    EXPECT_EQ(app.readings[0], app.readings[1]);
    ASSERT_EQ(app.steps.size(), 2u);
    EXPECT_FLOAT_EQ(app.steps[0], 0.007f) << "from the launch's reading to the first frame's";
    EXPECT_FLOAT_EQ(app.steps[1], 0.007f);

    // Application::run launches so.
    app.readings.clear();
    Director::getInstance()->reset();
    Clock::useWallClock([&clock] { return clock += 7; });  // nothing latched
    backend.next.push_back({InputEvent::Kind::Quit, 0, {}, {}});
    EXPECT_EQ(app.run(backend), 0);
    ASSERT_EQ(app.readings.size(), 2u);
    EXPECT_EQ(app.readings[0], app.readings[1]);
    Clock::useVirtual(kStartMillis);
}

}  // namespace
}  // namespace ld
