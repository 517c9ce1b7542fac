#include "platform/scene/Scheduler.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/scene/Director.h"
#include "platform/scene/Node.h"
#include "support/HeadlessFixture.h"

namespace ld {
namespace {

int64_t schedulerFrame() {
    return static_cast<int64_t>(Director::getInstance()->getTotalFrames()) + 1;
}

class SchedulerTest : public test::HeadlessFixture {
protected:
    void SetUp() override {
        HeadlessFixture::SetUp();
        scene = runEmptyScene();
        node = Node::create();
        scene->addChild(node.get());
    }

    // Schedules a timer on the node that records the frames it fires on.
    void recordTicks(float interval, std::vector<int64_t>& frames, const std::string& key = "t") {
        node->schedule([&frames](float) { frames.push_back(schedulerFrame()); }, interval, key);
    }

    Scene* scene = nullptr;
    RefPtr<Node> node;
};

TEST_F(SchedulerTest, OneTwentyFourthFiresOnThreeFramesOfEveryFour) {
    std::vector<int64_t> frames;
    recordTicks(1.0f / 24, frames);
    stepFrames(16);
    EXPECT_EQ(frames, (std::vector<int64_t>{2, 3, 4, 6, 7, 8, 10, 11, 12, 14, 15, 16}));

    // An hour later the pattern has not drifted: 24 ticks a second, none on frames 4k + 1.
    frames.clear();
    stepFrames(32 * 3600 - 16);
    EXPECT_EQ(frames.size(), 24u * 3600 - 12);
    frames.clear();
    stepFrames(8);
    EXPECT_EQ(frames, (std::vector<int64_t>{115202, 115203, 115204, 115206, 115207, 115208}));
}

TEST_F(SchedulerTest, IntervalTicksAtTheirFramesAndReportTimeSinceTheLastTick) {
    struct Case {
        float interval;
        int frames;
        std::vector<int64_t> expected;
    };
    const Case cases[] = {
        {1.0f, 96, {32, 64, 96}},
        {1.0f / 22, 12, {2, 3, 5, 6, 8, 9, 11, 12}},
        // Shorter than a frame: once per frame, never a burst.
        {1.0f / 48, 4, {1, 2, 3, 4}},
        {0, 3, {1, 2, 3}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.interval);
        Director::getInstance()->getScheduler()->unscheduleAll();
        std::vector<int64_t> frames;
        int64_t first = schedulerFrame() - 1;
        node->schedule([&](float) { frames.push_back(schedulerFrame() - first); }, c.interval, "t");
        stepFrames(c.frames);
        EXPECT_EQ(frames, c.expected);
    }

    std::vector<float> args;
    node->unscheduleAllCallbacks();
    node->schedule([&](float dt) { args.push_back(dt); }, 1.0f / 24, "dt");
    stepFrames(5);
    EXPECT_EQ(args, (std::vector<float>{2.0f / 32, 1.0f / 32, 1.0f / 32}));
}

TEST_F(SchedulerTest, OneShotTimersFireOnceAfterTheirDelay) {
    std::vector<int64_t> loading, results;
    node->scheduleOnce([&](float) { loading.push_back(schedulerFrame()); }, 1.0f, "loading");
    node->scheduleOnce([&](float) { results.push_back(schedulerFrame()); }, 2.5f, "results");
    stepFrames(200);
    EXPECT_EQ(loading, std::vector<int64_t>{32});
    EXPECT_EQ(results, std::vector<int64_t>{80});
    EXPECT_FALSE(node->isScheduled("loading"));

    // Repeat and delay: the first tick after the delay, then every interval, three in all.
    std::vector<int64_t> frames;
    int64_t start = schedulerFrame() - 1;
    node->schedule([&](float) { frames.push_back(schedulerFrame() - start); }, 0.25f, 2, 0.5f, "r");
    stepFrames(64);
    EXPECT_EQ(frames, (std::vector<int64_t>{16, 24, 32}));
}

TEST_F(SchedulerTest, AOneShotMayScheduleItselfAgain) {
    std::vector<int64_t> frames;
    std::function<void(float)> again = [&](float) {
        frames.push_back(schedulerFrame());
        if (frames.size() < 3) {
            node->scheduleOnce(again, 0.25f, "again");
        }
    };
    node->scheduleOnce(again, 0.25f, "again");
    stepFrames(40);
    EXPECT_EQ(frames, (std::vector<int64_t>{8, 16, 24}));
}

TEST_F(SchedulerTest, UpdatesRunByPriorityBeforeTimersAndActions) {
    std::vector<std::string> log;
    struct Updater : Node {
        std::vector<std::string>* log = nullptr;
        std::string name;
        void update(float) override { log->push_back(name); }
    };
    auto makeUpdater = [&](const std::string& name, int priority) {
        RefPtr<Updater> u(new Updater);
        u->log = &log;
        u->name = name;
        scene->addChild(u.get());
        u->scheduleUpdateWithPriority(priority);
        return u;
    };
    auto late = makeUpdater("update+5", 5);
    node->schedule([&](float) { log.push_back("timer A"); }, 0, "a");
    auto first = makeUpdater("update-1", -1);
    auto plain = makeUpdater("update0", 0);
    node->schedule([&](float) { log.push_back("timer B"); }, 0, "b");
    stepFrames(1);
    EXPECT_EQ(log,
              (std::vector<std::string>{"update-1", "update0", "update+5", "timer A", "timer B"}));
}

TEST_F(SchedulerTest, TimersPauseOffScreenAndDieWithCleanup) {
    std::vector<int64_t> frames;
    recordTicks(1.0f, frames);
    stepFrames(16);
    node->removeFromParent(false);
    stepFrames(100);
    EXPECT_TRUE(frames.empty());
    EXPECT_TRUE(node->isScheduled("t"));
    // Back on screen it goes on where it stopped: 16 more frames make the second.
    scene->addChild(node.get());
    stepFrames(20);
    EXPECT_EQ(frames, std::vector<int64_t>{132});

    node->removeFromParent(true);
    EXPECT_FALSE(node->isScheduled("t"));
    scene->addChild(node.get());
    stepFrames(64);
    EXPECT_EQ(frames, std::vector<int64_t>{132});
}

TEST_F(SchedulerTest, ADestroyedNodeTakesItsTimersAlong) {
    Scheduler* scheduler = Director::getInstance()->getScheduler();
    size_t before = scheduler->timerCount();
    {
        auto n = Node::create();
        n->schedule([](float) {}, 1.0f, "x");
        n->scheduleUpdate();
        EXPECT_EQ(scheduler->timerCount(), before + 1);
    }
    EXPECT_EQ(scheduler->timerCount(), before);
    stepFrames(2);
}

TEST_F(SchedulerTest, CallbacksMayAddAndRemoveTimers) {
    std::vector<std::string> log;
    node->schedule(
        [&](float) {
            log.push_back("A" + std::to_string(schedulerFrame()));
            if (schedulerFrame() == 1) {
                node->unschedule("B");
                node->schedule(
                    [&](float) { log.push_back("C" + std::to_string(schedulerFrame())); }, 0, "C");
                node->unschedule("A");
            }
        },
        0, "A");
    node->schedule([&](float) { log.push_back("B" + std::to_string(schedulerFrame())); }, 0, "B");
    stepFrames(3);
    // B was removed before its turn; C counts from the next frame; A removed itself.
    EXPECT_EQ(log, (std::vector<std::string>{"A1", "C2", "C3"}));
}

TEST_F(SchedulerTest, ATimerMayRemoveItsOwnNode) {
    int ticks = 0;
    {
        auto doomed = Node::create();
        scene->addChild(doomed.get());
        Node* raw = doomed.get();
        raw->schedule(
            [raw, &ticks](float) {
                ++ticks;
                raw->removeFromParent();
            },
            0, "self");
    }
    stepFrames(3);
    EXPECT_EQ(ticks, 1);
    EXPECT_EQ(scene->getChildrenCount(), 1u);
}

TEST_F(SchedulerTest, EngineTimersWithoutATargetRunAlways) {
    Scheduler scheduler;
    int ticks = 0;
    scheduler.schedule([&](float) { ++ticks; }, nullptr, 0.5, "global");
    for (int i = 0; i < 32; ++i) {
        scheduler.update(1.0f / 32);
    }
    EXPECT_EQ(ticks, 2);
    scheduler.unschedule(nullptr, "global");
    EXPECT_EQ(scheduler.timerCount(), 0u);
}

}  // namespace
}  // namespace ld
