/*
 * Steps a timer label frame by frame on a headless scene and checks its count, its text and its
 * end listener. The label's first argument acts as both the seconds between ticks and the size of
 * a step, and the sign of the second gives the direction. The value from setCurrentTime is
 * therefore the start of a countdown but the limit when counting up. Tests that wait for ticks put
 * the label under the scene, start it and then step frames.
 */
#include "ui/TimerLabel.h"

#include <gtest/gtest.h>

#include "tests/ui/UiFixture.h"

namespace {

class TimerLabelTest : public ld::test::UiFixture {
protected:
    // Frames until the label's next tick at 32 frames per second, a little over.
    static int framesFor(float seconds) { return static_cast<int>(seconds * 32) + 1; }
};

TEST_F(TimerLabelTest, CountdownFromTenCallsItsListenerOnceAtZero) {
    auto label = TimerLabel::create(1.0f, -1);
    label->setComposingType(TimerLabel::ComposingCompact);
    label->setCurrentTime(10);
    int calls = 0;
    label->addEventListener([&calls] { ++calls; });
    scene->addChild(label.get());
    label->start();
    EXPECT_EQ(label->getText()->getString(), "");
    // A tick takes 32 frames and framesFor(1.0f) gives 33, so later checks stay one frame past the
    // boundary: 33 + 256 = 289 frames hold nine ticks, and 10 has come down to 1.
    stepFrames(framesFor(1.0f));
    EXPECT_EQ(label->getText()->getString(), "9");
    stepFrames(8 * 32);
    EXPECT_EQ(label->getText()->getString(), "1");
    EXPECT_EQ(calls, 0);
    stepFrames(32);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(label->getText()->getString(), "0");
    stepFrames(5 * 32);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(label->getCurrent(), 0);
}

TEST_F(TimerLabelTest, CountingUpByTwoStopsAtThree) {
    auto label = TimerLabel::create(2.0f, 1);
    label->setComposingType(TimerLabel::ComposingCompact);
    label->setCurrentTime(3);
    int calls = 0;
    label->addEventListener([&calls] { ++calls; });
    scene->addChild(label.get());
    label->start();
    stepFrames(framesFor(2.0f));
    EXPECT_EQ(label->getCurrent(), 2);
    EXPECT_EQ(calls, 0);
    // The second tick falls within these 129 frames and would take 2 to 4; the count is held at
    // the limit of 3, and reaching it calls the listener.
    stepFrames(64);
    EXPECT_EQ(label->getCurrent(), 3);
    EXPECT_EQ(label->getText()->getString(), "3");
    EXPECT_EQ(calls, 1);
    stepFrames(128);
    EXPECT_EQ(calls, 1);
}

TEST_F(TimerLabelTest, StopHoldsTheValueAndALaterListenerReplacesTheFirst) {
    auto label = TimerLabel::create(1.0f, -1);
    label->setCurrentTime(3);
    int first = 0;
    int second = 0;
    label->addEventListener([&first] { ++first; });
    label->addEventListener([&second] { ++second; });
    scene->addChild(label.get());
    label->start();
    stepFrames(framesFor(1.0f));
    label->stop();
    stepFrames(5 * 32);
    EXPECT_EQ(label->getCurrent(), 2);
    EXPECT_EQ(label->getText()->getString(), "00:02");
    label->start();
    stepFrames(3 * 32);
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
}

TEST_F(TimerLabelTest, FormsOfTheClockAndTheCompactText) {
    struct Case {
        TimerLabel::ComposingType type;
        int seconds;
        const char* text;
    };
    // Minutes are not folded into hours, so 6000 seconds give 100:00. The compact form leaves out
    // the minutes below 60 and pads nothing: 65 is 1 × 60 + 5, hence 1:5 against the clock's
    // 01:05.
    const Case cases[] = {
        {TimerLabel::ComposingClock, 5, "00:05"},
        {TimerLabel::ComposingClock, 65, "01:05"},
        {TimerLabel::ComposingClock, 754, "12:34"},
        {TimerLabel::ComposingClock, 6000, "100:00"},
        {TimerLabel::ComposingCompact, 9, "9"},
        {TimerLabel::ComposingCompact, 59, "59"},
        {TimerLabel::ComposingCompact, 60, "1:0"},
        {TimerLabel::ComposingCompact, 65, "1:5"},
        {TimerLabel::ComposingCompact, 75, "1:15"},
        {static_cast<TimerLabel::ComposingType>(2), 75, ""},
    };
    auto label = TimerLabel::create(1.0f, 1);
    for (const Case& c : cases) {
        label->setComposingType(c.type);
        EXPECT_EQ(label->tickCountToStr(c.seconds), c.text) << c.type << " " << c.seconds;
    }
    EXPECT_EQ(TimerLabel::timeStrAligning(9), "09");
    EXPECT_EQ(TimerLabel::timeStrAligning(10), "10");
}

TEST_F(TimerLabelTest, AListenerMayCloseWhatHoldsTheLabel) {
    auto holder = ld::Node::create();
    scene->addChild(holder.get());
    auto label = TimerLabel::create(1.0f, -1);
    label->setCurrentTime(1);
    // A plain pointer, because an owning one would close a ring from holder to label to listener
    // and back, and the holder would outlive its removal.
    ld::Node* raw = holder.get();
    label->addEventListener([raw] { raw->removeFromParent(); });
    holder->addChild(label.get());
    label->start();
    // From here the scene alone keeps the holder and the holder alone keeps the label, so the
    // listener's removal can free the label during its own tick.
    label.reset();
    holder.reset();
    stepFrames(framesFor(1.0f));
    EXPECT_EQ(scene->getChildrenCount(), 0u);
    stepFrames(64);
}

TEST_F(TimerLabelTest, TextStyleSetters) {
    auto label = TimerLabel::create(1.0f, -1);
    EXPECT_EQ(label->getText()->getSystemFontName(), "Arial");
    EXPECT_EQ(label->getText()->getSystemFontSize(), 18);
    EXPECT_EQ(label->getText()->getAnchorPoint(), ld::Vec2(0, 0.5f));
    label->setTexSize(24);
    label->setTexColor({255, 200, 0});
    EXPECT_EQ(label->getText()->getSystemFontSize(), 24);
    // The extra parentheses keep the macro from splitting the braces at their commas.
    EXPECT_EQ(label->getText()->getColor(), (ld::Color3B{255, 200, 0}));
}

}  // namespace
