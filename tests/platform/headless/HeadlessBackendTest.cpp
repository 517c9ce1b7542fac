/*
 * Runs scenes on the headless backend and checks when things happen: how far the virtual clock
 * moves per frame, and in which frame scripted touches, pad keys and taps reach the listeners. The
 * scripted tests parse a script, hand it to a backend with a frame limit, put a scene in the
 * Director, and let FrameLoop pull the events through the event dispatcher. Listeners write down
 * what they hear with its frame number, and the test compares that list once the loop returns.
 */
#include "platform/headless/HeadlessBackend.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "platform/app/FrameLoop.h"
#include "platform/core/Clock.h"
#include "platform/event/EventDispatcher.h"
#include "platform/scene/Director.h"
#include "platform/scene/Scene.h"
#include "support/HeadlessFixture.h"

namespace ld {
namespace {

class HeadlessBackendTest : public test::HeadlessFixture {};

TEST_F(HeadlessBackendTest, EachFrameMovesTheVirtualClockByOneInterval) {
    std::vector<int64_t> readings;
    runEmptyScene()->schedule([&](float) { readings.push_back(Clock::nowMillis() - kStartMillis); },
                              0, "clock");
    // The first frame reads 0, so the ninth reads 8 intervals: 8 * 31.25 = 250. In between the
    // running total is cut, not each step: 2 intervals are 62.5 and read 62, 3 are 93.75 and read
    // 93.
    stepFrames(9);
    // 31.25 ms a frame, in whole milliseconds that never drift.
    EXPECT_EQ(readings, (std::vector<int64_t>{0, 31, 62, 93, 125, 156, 187, 218, 250}));
    // Together with the 9 frames above this makes 1920 frames, and 1920 * 31.25 ms is exactly one
    // minute.
    stepFrames(32 * 60 - 9);
    EXPECT_EQ(Clock::nowMillis(), kStartMillis + 60'000);
    EXPECT_EQ(Clock::today(), kDate);

    // A test that moves the clock (the player away for an hour) keeps its change.
    Clock::advance(3'600'000);
    // Four more frames add 4 * 31.25 = 125 ms on top of the hour, so the backend steps the clock
    // from where it stands instead of setting it from a frame count.
    stepFrames(4);
    EXPECT_EQ(Clock::nowMillis(), kStartMillis + 60'000 + 3'600'000 + 125);
}

TEST_F(HeadlessBackendTest, ScriptEventsArriveInTheirFrameAndTheRunEndsAfterTheLast) {
    auto script = Script::parse("2 down 3 10 20\n4 up 3 30 40\n", "s");
    ASSERT_TRUE(script);
    // The limit of 5 lies one past the last scripted event, so the loop still runs and draws frame
    // 5 with no input in it.
    HeadlessBackend backend(std::move(script.value()), 5);
    FrameLoop loop(backend, nullptr);
    auto scene = Scene::create();
    Director::getInstance()->runWithScene(scene.get());
    std::vector<std::string> seen;
    auto l = EventListenerTouchOneByOne::create();
    l->onTouchBegan = [&](const Touch& t) {
        // While input is delivered the Director has not yet counted the frame in progress, hence
        // the + 1 to match the script's numbering.
        seen.push_back("began " + std::to_string(Director::getInstance()->getTotalFrames() + 1) +
                       " " + std::to_string(t.getId()));
        return true;
    };
    l->onTouchEnded = [&](const Touch& t) {
        seen.push_back("ended " + std::to_string(Director::getInstance()->getTotalFrames() + 1) +
                       " " + std::to_string(static_cast<int>(t.getLocation().y)));
    };
    Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(
        l.get(), scene.get());
    EXPECT_EQ(loop.run(), 5u);
    EXPECT_EQ(seen, (std::vector<std::string>{"began 2 3", "ended 4 40"}));
    EXPECT_EQ(backend.getDrawCount(), 5);
}

// A script's pad reaches the game as keys, as a real pad does through the windowed backend.
TEST_F(HeadlessBackendTest, PadLinesArriveAsThePadsKeys) {
    auto script = Script::parse(
        "2 pad a down\n"
        "3 pad a up\n"
        "3 pad stick -0.9 0.2\n"
        "4 pad left down   # the d-pad on the key the stick holds\n"
        "5 pad stick 0 0\n"
        "6 pad start down\n"
        "7 pad unplug\n",
        "s");
    ASSERT_TRUE(script) << script.error().text();
    HeadlessBackend backend(std::move(script.value()), 8);
    FrameLoop loop(backend, nullptr);
    auto scene = Scene::create();
    Director::getInstance()->runWithScene(scene.get());
    std::vector<std::string> heard;
    auto keys = EventListenerKeyboard::create();
    auto frame = [] { return std::to_string(Director::getInstance()->getTotalFrames() + 1); };
    keys->onKeyPressed = [&](std::string_view k) {
        heard.push_back(frame() + " " + std::string(k) + " down");
    };
    keys->onKeyReleased = [&](std::string_view k) {
        heard.push_back(frame() + " " + std::string(k) + " up");
    };
    Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(
        keys.get(), scene.get());
    loop.run();
    // The stick at -0.9 presses pad_left in frame 3. The d-pad going down on it in frame 4 gives
    // no second press, and centring the stick in frame 5 gives no release, since the d-pad still
    // holds the key. Unplugging then releases both keys still held.
    EXPECT_EQ(heard,
              (std::vector<std::string>{"2 pad_a down", "3 pad_a up", "3 pad_left down",
                                        "6 pad_start down", "7 pad_left up", "7 pad_start up"}));
}

// A tap asks the game where its button is in its own frame, goes down there and comes up
// there one frame later; a tap that finds nothing stops the run before its frame.
TEST_F(HeadlessBackendTest, ATapFindsItsButtonInItsFrameOrStopsTheRun) {
    struct Asked {
        int64_t frame;
        std::string window;
        std::string button;
    };
    std::vector<Asked> asked;
    HeadlessBackend::setButtonFinder(
        [&](std::string_view window, std::string_view button) -> std::optional<Vec2> {
            asked.push_back({static_cast<int64_t>(Director::getInstance()->getTotalFrames()) + 1,
                             std::string(window), std::string(button)});
            if (button == "missing") {
                return std::nullopt;
            }
            // The x tells which question was answered: 100 for the first, 200 for the second.
            return Vec2(asked.size() * 100.0f, 50);
        });
    auto script = Script::parse("2 tap scene jump\n3 tap 7 yes\n5 tap 8 missing\n", "taps.txt");
    ASSERT_TRUE(script);
    HeadlessBackend backend(std::move(script.value()), 20);
    FrameLoop loop(backend, nullptr);
    auto scene = Scene::create();
    Director::getInstance()->runWithScene(scene.get());
    std::vector<std::string> seen;
    auto frameNow = [] { return std::to_string(Director::getInstance()->getTotalFrames() + 1); };
    auto l = EventListenerTouchOneByOne::create();
    l->onTouchBegan = [&](const Touch& t) {
        seen.push_back("down " + frameNow() + " at " + std::to_string(int(t.getLocation().x)));
        return true;
    };
    l->onTouchEnded = [&](const Touch& t) {
        seen.push_back("up " + frameNow() + " at " + std::to_string(int(t.getLocation().x)));
    };
    Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(
        l.get(), scene.get());
    EXPECT_EQ(loop.run(), 4u) << "frame 5 never runs";
    // The finder is static and captures this test's locals by reference, so it must be cleared
    // before they go out of scope.
    HeadlessBackend::setButtonFinder({});
    // Three taps, three questions: the up of a tap reuses the place found for its down and does
    // not ask again.
    ASSERT_EQ(asked.size(), 3u);
    EXPECT_EQ(asked[0].frame, 2);
    EXPECT_EQ(asked[0].window, "scene");
    EXPECT_EQ(asked[1].button, "yes");
    // In frame 3 the first tap comes up before the second goes down.
    EXPECT_EQ(seen, (std::vector<std::string>{"down 2 at 100", "up 3 at 100", "down 3 at 200",
                                              "up 4 at 200"}));
    EXPECT_EQ(backend.getFailure(), "taps.txt:3: no button missing in 8");
}

}  // namespace
}  // namespace ld
