#include "platform/event/EventDispatcher.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/scene/Director.h"
#include "platform/scene/Node.h"
#include "support/HeadlessFixture.h"

namespace ld {
namespace {

class EventDispatcherTest : public test::HeadlessFixture {
protected:
    void SetUp() override {
        HeadlessFixture::SetUp();
        scene = runEmptyScene();
        dispatcher = Director::getInstance()->getEventDispatcher();
    }

    // A touch listener that logs "name:phase:id" and claims when `claims` says so.
    RefPtr<EventListenerTouchOneByOne> touchLogger(
        const std::string& name, bool swallow,
        const std::function<bool(const Touch&)>& claims = nullptr) {
        auto l = EventListenerTouchOneByOne::create();
        l->setSwallowTouches(swallow);
        auto entry = [this, name](const char* phase, const Touch& t) {
            log.push_back(name + ":" + phase + ":" + std::to_string(t.getId()));
        };
        l->onTouchBegan = [entry, claims](const Touch& t) {
            entry("began", t);
            return claims ? claims(t) : true;
        };
        l->onTouchMoved = [entry](const Touch& t) { entry("moved", t); };
        l->onTouchEnded = [entry](const Touch& t) { entry("ended", t); };
        l->onTouchCancelled = [entry](const Touch& t) { entry("cancelled", t); };
        return l;
    }

    RefPtr<Node> addNode(Node* parent, int z) {
        auto n = Node::create();
        parent->addChild(n.get(), z);
        return n;
    }

    Scene* scene = nullptr;
    EventDispatcher* dispatcher = nullptr;
    std::vector<std::string> log;
};

using TouchLog = std::vector<std::string>;

TEST_F(EventDispatcherTest, TheNodeDrawnOnTopSeesTheTouchFirst) {
    auto low = addNode(scene, 0);
    auto high = addNode(scene, 1);
    auto window = addNode(high.get(), 0);
    auto under = addNode(window.get(), -1);  // drawn before its parent
    dispatcher->addEventListenerWithSceneGraphPriority(touchLogger("low", false).get(), low.get());
    dispatcher->addEventListenerWithSceneGraphPriority(touchLogger("under", false).get(),
                                                       under.get());
    dispatcher->addEventListenerWithSceneGraphPriority(touchLogger("high", false).get(),
                                                       high.get());
    dispatcher->addEventListenerWithSceneGraphPriority(touchLogger("window", false).get(),
                                                       window.get());
    dispatcher->dispatchTouch(TouchPhase::Began, 0, {10, 10});
    EXPECT_EQ(log, (TouchLog{"window:began:0", "under:began:0", "high:began:0", "low:began:0"}));

    // Raising a node's z-order moves its listener up.
    low->setLocalZOrder(2);
    log.clear();
    dispatcher->dispatchTouch(TouchPhase::Began, 1, {10, 10});
    EXPECT_EQ(log.front(), "low:began:1");
}

TEST_F(EventDispatcherTest, FixedPrioritiesSurroundTheSceneGraph) {
    auto n = addNode(scene, 0);
    dispatcher->addEventListenerWithFixedPriority(touchLogger("fixed3", false).get(), 3);
    dispatcher->addEventListenerWithSceneGraphPriority(touchLogger("node", false).get(), n.get());
    dispatcher->addEventListenerWithFixedPriority(touchLogger("fixed-5", false).get(), -5);
    dispatcher->addEventListenerWithFixedPriority(touchLogger("fixed1", false).get(), 1);
    dispatcher->addEventListenerWithFixedPriority(touchLogger("fixed1b", false).get(), 1);
    dispatcher->dispatchTouch(TouchPhase::Began, 0, {0, 0});
    EXPECT_EQ(log, (TouchLog{"fixed-5:began:0", "node:began:0", "fixed1:began:0", "fixed1b:began:0",
                             "fixed3:began:0"}));
}

TEST_F(EventDispatcherTest, OnlyTheClaimingListenersFollowATouchAndSwallowingHidesIt) {
    auto leftHalf = [](const Touch& t) { return t.getLocation().x < 400; };
    dispatcher->addEventListenerWithFixedPriority(touchLogger("button", true, leftHalf).get(), 1);
    dispatcher->addEventListenerWithFixedPriority(touchLogger("screen", false).get(), 2);
    dispatcher->addEventListenerWithFixedPriority(
        touchLogger("never", false, [](const Touch&) { return false; }).get(), 3);

    dispatcher->dispatchTouch(TouchPhase::Began, 0, {100, 100});
    dispatcher->dispatchTouch(TouchPhase::Moved, 0, {120, 100});
    dispatcher->dispatchTouch(TouchPhase::Ended, 0, {130, 100});
    EXPECT_EQ(log, (TouchLog{"button:began:0", "button:moved:0", "button:ended:0"}));

    log.clear();
    dispatcher->dispatchTouch(TouchPhase::Began, 0, {600, 100});
    dispatcher->dispatchTouch(TouchPhase::Moved, 0, {620, 100});
    dispatcher->dispatchTouch(TouchPhase::Ended, 0, {630, 100});
    EXPECT_EQ(log, (TouchLog{"button:began:0", "screen:began:0", "never:began:0", "screen:moved:0",
                             "screen:ended:0"}));
    EXPECT_EQ(dispatcher->getActiveTouchCount(), 0u);
}

TEST_F(EventDispatcherTest, SeveralFingersEachRunTheirOwnSequence) {
    auto leftHalf = [](const Touch& t) { return t.getLocation().x < 400; };
    dispatcher->addEventListenerWithFixedPriority(touchLogger("left", true, leftHalf).get(), 1);
    dispatcher->addEventListenerWithFixedPriority(touchLogger("rest", true).get(), 2);
    dispatcher->dispatchTouch(TouchPhase::Began, 1, {100, 0});
    dispatcher->dispatchTouch(TouchPhase::Began, 2, {700, 0});
    dispatcher->dispatchTouch(TouchPhase::Moved, 1, {500, 0});  // slides off: still the left's
    dispatcher->dispatchTouch(TouchPhase::Moved, 2, {100, 0});
    dispatcher->dispatchTouch(TouchPhase::Ended, 2, {100, 0});
    dispatcher->dispatchTouch(TouchPhase::Cancelled, 1, {500, 0});
    dispatcher->dispatchTouch(TouchPhase::Moved, 1, {500, 0});  // over: nobody hears it
    EXPECT_EQ(log, (TouchLog{"left:began:1", "left:began:2", "rest:began:2", "left:moved:1",
                             "rest:moved:2", "rest:ended:2", "left:cancelled:1"}));
}

TEST_F(EventDispatcherTest, TouchesReportWhereTheyStartedAndMoved) {
    std::vector<Vec2> seen;
    auto l = EventListenerTouchOneByOne::create();
    l->onTouchBegan = [](const Touch&) { return true; };
    l->onTouchMoved = [&](const Touch& t) {
        seen.push_back(t.getStartLocation());
        seen.push_back(t.getPreviousLocation());
        seen.push_back(t.getLocation());
    };
    dispatcher->addEventListenerWithFixedPriority(l.get(), 1);
    dispatcher->dispatchTouch(TouchPhase::Began, 0, {1, 2});
    dispatcher->dispatchTouch(TouchPhase::Moved, 0, {3, 4});
    dispatcher->dispatchTouch(TouchPhase::Moved, 0, {5, 6});
    EXPECT_EQ(seen, (std::vector<Vec2>{{1, 2}, {1, 2}, {3, 4}, {1, 2}, {3, 4}, {5, 6}}));
}

TEST_F(EventDispatcherTest, NodeListenersWaitOffScreenAndGoWithCleanup) {
    auto n = addNode(scene, 0);
    dispatcher->addEventListenerWithSceneGraphPriority(touchLogger("n", false).get(), n.get());
    n->removeFromParent(false);
    dispatcher->dispatchTouch(TouchPhase::Began, 0, {0, 0});
    EXPECT_TRUE(log.empty());
    scene->addChild(n.get());
    dispatcher->dispatchTouch(TouchPhase::Began, 1, {0, 0});
    EXPECT_EQ(log, TouchLog{"n:began:1"});
    n->removeFromParent(true);
    EXPECT_EQ(dispatcher->getListenerCount(), 0u);
    {
        auto gone = addNode(scene, 0);
        dispatcher->addEventListenerWithSceneGraphPriority(touchLogger("gone", false).get(),
                                                           gone.get());
        gone->removeFromParent(false);
    }
    EXPECT_EQ(dispatcher->getListenerCount(), 0u);
}

TEST_F(EventDispatcherTest, NamedEventsRunInAscendingPriorityWithTheirPayload) {
    int payload = 42;
    std::vector<std::string> order;
    auto add = [&](const std::string& name, const std::string& tag, int priority) {
        return dispatcher->addCustomEventListener(
            name,
            [&order, tag, &payload](EventCustom& e) {
                order.push_back(tag);
                EXPECT_EQ(e.getUserData(), &payload);
            },
            priority);
    };
    add("GameEvent_Test", "menu10", 10);
    add("GameEvent_Test", "window11", 11);
    add("GameEvent_Other", "other", 1);
    add("GameEvent_Test", "stamina1", 1);
    add("GameEvent_Test", "panel11", 11);
    dispatcher->dispatchCustomEvent("GameEvent_Test", &payload);
    EXPECT_EQ(order, (std::vector<std::string>{"stamina1", "menu10", "window11", "panel11"}));

    order.clear();
    dispatcher->removeCustomEventListeners("GameEvent_Test");
    dispatcher->dispatchCustomEvent("GameEvent_Test", &payload);
    EXPECT_TRUE(order.empty());
    EXPECT_EQ(dispatcher->getListenerCount(), 1u);
}

TEST_F(EventDispatcherTest, ListenersChangedDuringADispatchAreNeverCalledTwiceOrAfterRemoval) {
    std::vector<std::string> order;
    EventListenerCustom* second = nullptr;
    EventListenerCustom* added = nullptr;
    EventListenerCustom* first = dispatcher->addCustomEventListener(
        "E",
        [&](EventCustom&) {
            order.push_back("first");
            if (!added) {
                dispatcher->removeEventListener(second);
                added = dispatcher->addCustomEventListener(
                    "E", [&](EventCustom&) { order.push_back("added"); }, 0);
                dispatcher->dispatchCustomEvent("Nested");
            }
        },
        1);
    second = dispatcher->addCustomEventListener(
        "E", [&](EventCustom&) { order.push_back("second"); }, 2);
    dispatcher->addCustomEventListener(
        "Nested", [&](EventCustom&) { order.push_back("nested"); }, 1);
    dispatcher->dispatchCustomEvent("E");
    EXPECT_EQ(order, (std::vector<std::string>{"first", "nested"}));
    order.clear();
    dispatcher->dispatchCustomEvent("E");
    EXPECT_EQ(order, (std::vector<std::string>{"added", "first"}));

    // Removing everything from inside stops the rest of the dispatch.
    dispatcher->removeEventListener(first);
    dispatcher->addCustomEventListener(
        "F",
        [&](EventCustom&) {
            order.push_back("clearer");
            dispatcher->removeAllEventListeners();
        },
        1);
    dispatcher->addCustomEventListener(
        "F", [&](EventCustom&) { order.push_back("after"); }, 2);
    order.clear();
    dispatcher->dispatchCustomEvent("F");
    EXPECT_EQ(order, std::vector<std::string>{"clearer"});
    EXPECT_EQ(dispatcher->getListenerCount(), 0u);
}

TEST_F(EventDispatcherTest, ATouchListenerMayRemoveItselfAndItsNode) {
    auto n = addNode(scene, 1);
    auto l = EventListenerTouchOneByOne::create();
    Node* raw = n.get();
    l->onTouchBegan = [raw](const Touch&) {
        raw->removeFromParent();
        return true;
    };
    l->setSwallowTouches(true);
    dispatcher->addEventListenerWithSceneGraphPriority(l.get(), raw);
    dispatcher->addEventListenerWithFixedPriority(touchLogger("below", false).get(), 1);
    n = nullptr;
    dispatcher->dispatchTouch(TouchPhase::Began, 0, {0, 0});
    dispatcher->dispatchTouch(TouchPhase::Ended, 0, {0, 0});
    EXPECT_TRUE(log.empty());  // swallowed, then nobody claimed the end
    dispatcher->dispatchTouch(TouchPhase::Began, 1, {0, 0});
    EXPECT_EQ(log, TouchLog{"below:began:1"});
}

TEST_F(EventDispatcherTest, KeysReachKeyboardListenersWithNameAndDirection) {
    auto keys = EventListenerKeyboard::create();
    keys->onKeyPressed = [&](std::string_view k) { log.push_back(std::string(k) + " down"); };
    keys->onKeyReleased = [&](std::string_view k) { log.push_back(std::string(k) + " up"); };
    dispatcher->addEventListenerWithSceneGraphPriority(keys.get(), scene);
    key("space", true);
    key("space", false);
    stepFrames(1);
    EXPECT_EQ(log, (TouchLog{"space down", "space up"}));
}

// A window on top that takes a key keeps it from the screen below, for that key press only.
TEST_F(EventDispatcherTest, AKeyListenerCanKeepTheKeyFromTheListenersAfterIt) {
    auto below = addNode(scene, 0);
    auto above = addNode(scene, 1);
    auto listen = [&](const char* name, Node* node, bool takes) {
        auto l = EventListenerKeyboard::create();
        l->onKeyPressed = [this, name, takes](std::string_view k) {
            log.push_back(std::string(name) + " " + std::string(k));
            if (takes && k == "escape") {
                dispatcher->stopPropagation();
            }
        };
        dispatcher->addEventListenerWithSceneGraphPriority(l.get(), node);
        return l;
    };
    auto screen = listen("screen", below.get(), false);
    auto window = listen("window", above.get(), true);
    dispatcher->dispatchKey("escape", true);
    dispatcher->dispatchKey("enter", true);
    EXPECT_EQ(log, (TouchLog{"window escape", "window enter", "screen enter"}));
}

TEST_F(EventDispatcherTest, AListenerIsRegisteredOnlyOnce) {
    auto l = EventListenerTouchOneByOne::create();
    l->onTouchBegan = [this](const Touch&) {
        log.push_back("began");
        return true;
    };
    dispatcher->addEventListenerWithFixedPriority(l.get(), 1);
    dispatcher->addEventListenerWithFixedPriority(l.get(), 2);
    dispatcher->addEventListenerWithSceneGraphPriority(l.get(), scene);
    dispatcher->dispatchTouch(TouchPhase::Began, 0, {0, 0});
    EXPECT_EQ(log, TouchLog{"began"});
    EXPECT_EQ(dispatcher->getListenerCount(), 1u);
}

}  // namespace
}  // namespace ld
