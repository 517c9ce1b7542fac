// One frame of the engine core with a busy scene: 2,000 nodes, 200 running actions and 100
// timers. Reports the time per frame and the heap allocations per frame in steady state.
#include <benchmark/benchmark.h>

#include "AllocationCount.h"

#include "platform/action/ActionManager.h"
#include "platform/action/Animate.h"
#include "platform/action/BasicActions.h"
#include "platform/action/Composite.h"
#include "platform/action/Ease.h"
#include "platform/app/FrameLoop.h"
#include "platform/core/Clock.h"
#include "platform/event/EventDispatcher.h"
#include "platform/headless/HeadlessBackend.h"
#include "platform/scene/Director.h"
#include "platform/scene/Layer.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Scheduler.h"

namespace {

using namespace ld;

struct World {
    RefPtr<Scene> scene;
    std::vector<Node*> nodes;
    int ticks = 0;
    int frameShown = 0;
    int callbacks = 0;
};

// 40 layers of 49 children: 2,000 nodes below the scene.
void build(World& w) {
    Director* director = Director::getInstance();
    director->reset();
    w.scene = Scene::create();
    for (int l = 0; l < 40; ++l) {
        auto layer = Layer::create();
        w.scene->addChild(layer.get(), l % 3);
        w.nodes.push_back(layer.get());
        for (int c = 0; c < 49; ++c) {
            auto n = Node::create();
            n->setPosition(static_cast<float>(c * 16), static_cast<float>(l * 12));
            n->setContentSize({24, 24});
            layer->addChild(n.get(), c % 5);
            w.nodes.push_back(n.get());
        }
    }
    director->runWithScene(w.scene.get());

    for (int i = 0; i < 200; ++i) {
        Node* n = w.nodes[static_cast<size_t>(i * 9 + 1)];
        if (i < 100) {
            Vec2 p = n->getPosition();
            n->runAction(
                RepeatForever::create(Sequence::create({MoveTo::create(0.5f, p + Vec2(40, 0)),
                                                        MoveTo::create(0.5f, p)}))
                    .get());
        } else if (i < 150) {
            n->runAction(
                RepeatForever::create(
                    Sequence::create({EaseBackOut::create(ScaleTo::create(0.25f, 1.5f)),
                                      EaseExponentialOut::create(ScaleTo::create(0.25f, 1.0f)),
                                      DelayTime::create(0.1f),
                                      CallFunc::create([&w] { ++w.callbacks; })}))
                    .get());
        } else {
            n->runAction(RepeatForever::create(Animate::create({8, 0.1f, 1, false}, [&w](int f) {
                             w.frameShown = f;
                         })).get());
        }
    }
    const float intervals[] = {0, 1.0f / 24, 1.0f / 22, 1.0f / 48, 1.0f};
    for (int i = 0; i < 100; ++i) {
        Node* n = w.nodes[static_cast<size_t>(i * 19 + 5)];
        n->schedule([&w](float) { ++w.ticks; }, intervals[i % 5], "timer" + std::to_string(i));
    }
}

void BM_CoreFrame(benchmark::State& state) {
    World w;
    long long atStart = benchAllocations();
    build(w);
    // Shows the counter is live: building the scene allocates.
    state.counters["allocs_to_build"] = static_cast<double>(benchAllocations() - atStart);
    Clock::useVirtual(0);
    HeadlessBackend backend(Script{}, -1);
    FrameLoop loop(backend, nullptr);
    // Warm up: every action has restarted at least once and every list reached its size.
    for (int i = 0; i < 64; ++i) {
        loop.step();
    }
    long long before = benchAllocations();
    for (auto _ : state) {
        loop.step();
    }
    long long allocations = benchAllocations() - before;
    state.counters["allocs_per_frame"] = benchmark::Counter(
        static_cast<double>(allocations) / static_cast<double>(state.iterations()));
    state.counters["actions"] = static_cast<double>(
        Director::getInstance()->getActionManager()->getNumberOfRunningActions());
    state.counters["timers"] =
        static_cast<double>(Director::getInstance()->getScheduler()->timerCount());
    benchmark::DoNotOptimize(w.ticks);
    Director::getInstance()->reset();
    Clock::useSystem();
}
BENCHMARK(BM_CoreFrame)->Unit(benchmark::kMicrosecond);

// A tap on the same scene with 40 node-bound listeners: the scene-graph walk that orders them.
void BM_TouchOnBusyScene(benchmark::State& state) {
    World w;
    build(w);
    EventDispatcher* dispatcher = Director::getInstance()->getEventDispatcher();
    std::vector<RefPtr<EventListenerTouchOneByOne>> listeners;
    for (int i = 0; i < 40; ++i) {
        auto l = EventListenerTouchOneByOne::create();
        l->onTouchBegan = [](const Touch& t) { return t.getLocation().x < 0; };
        dispatcher->addEventListenerWithSceneGraphPriority(l.get(),
                                                           w.nodes[static_cast<size_t>(i * 50)]);
        listeners.push_back(l);
    }
    dispatcher->dispatchTouch(TouchPhase::Began, 0, {1, 1});
    dispatcher->dispatchTouch(TouchPhase::Ended, 0, {1, 1});
    long long before = benchAllocations();
    for (auto _ : state) {
        dispatcher->dispatchTouch(TouchPhase::Began, 0, {1, 1});
        dispatcher->dispatchTouch(TouchPhase::Ended, 0, {1, 1});
    }
    state.counters["allocs_per_tap"] = benchmark::Counter(
        static_cast<double>(benchAllocations() - before) / static_cast<double>(state.iterations()));
    Director::getInstance()->reset();
}
BENCHMARK(BM_TouchOnBusyScene)->Unit(benchmark::kMicrosecond);

}  // namespace
