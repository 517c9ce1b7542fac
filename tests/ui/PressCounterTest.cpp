/*
 * Feeds touch phases to PressCounter and checks which of them completes a press. Several fingers
 * on one button make a single press, which counts if at least one of them lifted on it. Each
 * button is tracked by its own node.
 */
#include "ui/PressCounter.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/scene/Node.h"

namespace {

using Phase = ld::TouchPhase;

TEST(PressCounterTest, APressEndsWithTheLastFingerAndCountsWhenOneLiftedOnTheButton) {
    const struct {
        const char* what;
        std::vector<Phase> phases;
        int presses;
    } cases[] = {
        {"one tap", {Phase::Began, Phase::Moved, Phase::Ended}, 1},
        {"slid off", {Phase::Began, Phase::Cancelled}, 0},
        {"two fingers", {Phase::Began, Phase::Began, Phase::Ended, Phase::Ended}, 1},
        {"one of two slid off", {Phase::Began, Phase::Began, Phase::Ended, Phase::Cancelled}, 1},
        {"two taps", {Phase::Began, Phase::Ended, Phase::Began, Phase::Ended}, 2},
        {"a lift it never saw begin", {Phase::Ended}, 1},
    };
    for (const auto& c : cases) {
        PressCounter counter;
        auto button = ld::Node::create();
        int presses = 0;
        for (Phase p : c.phases) {
            // pressed() answers per phase, so the sum is the number of completed presses. In "one
            // of two slid off" two phases end a touch, yet the total is 1.
            presses += counter.pressed(button.get(), p);
        }
        EXPECT_EQ(presses, c.presses) << c.what;
    }
}

TEST(PressCounterTest, ButtonsCountApart) {
    PressCounter counter;
    auto a = ld::Node::create();
    auto b = ld::Node::create();
    counter.pressed(a.get(), Phase::Began);
    counter.pressed(b.get(), Phase::Began);
    // With a shared count, this would be the first of two lifts and return false.
    EXPECT_TRUE(counter.pressed(b.get(), Phase::Ended));
    EXPECT_TRUE(counter.pressed(a.get(), Phase::Ended));
}

}  // namespace
