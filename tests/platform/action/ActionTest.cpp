#include <gtest/gtest.h>

#include <vector>

#include "platform/action/ActionManager.h"
#include "platform/action/Animate.h"
#include "platform/action/BasicActions.h"
#include "platform/action/Composite.h"
#include "platform/action/Ease.h"
#include "platform/scene/Director.h"
#include "platform/scene/Node.h"
#include "support/HeadlessFixture.h"

namespace ld {
namespace {

int64_t currentFrame() {
    return static_cast<int64_t>(Director::getInstance()->getTotalFrames()) + 1;
}

TEST(EaseTest, CurvesMatchTheStandardDefinitions) {
    struct Case {
        const char* name;
        float (*f)(float);
        float t;
        float expected;
    };
    const Case cases[] = {
        {"backIn", ease::backIn, 0, 0},
        {"backIn", ease::backIn, 0.5f, 0.25f * (2.70158f * 0.5f - 1.70158f)},  // -0.0877
        {"backIn", ease::backIn, 1, 1},
        {"backOut", ease::backOut, 0, 0},
        {"backOut", ease::backOut, 0.5f, 1.0876975f},
        {"backOut", ease::backOut, 1, 1},
        {"exponentialOut", ease::exponentialOut, 0, 0},
        {"exponentialOut", ease::exponentialOut, 0.1f, 0.5f},
        {"exponentialOut", ease::exponentialOut, 0.5f, 0.96875f},
        {"exponentialOut", ease::exponentialOut, 1, 1},
        {"easeOut rate 2", [](float t) { return ease::easeOut(t, 2); }, 0.25f, 0.5f},
        {"easeOut rate 3", [](float t) { return ease::easeOut(t, 3); }, 0.125f, 0.5f},
        {"easeOut rate 3", [](float t) { return ease::easeOut(t, 3); }, 1, 1},
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(c.f(c.t), c.expected, 1e-5f) << c.name << " at " << c.t;
    }
    // Back-in dips below the start; back-out overshoots the end.
    EXPECT_LT(ease::backIn(0.3f), 0);
    EXPECT_GT(ease::backOut(0.7f), 1);
}

class ActionTest : public test::HeadlessFixture {
protected:
    void SetUp() override {
        HeadlessFixture::SetUp();
        scene = runEmptyScene();
        node = Node::create();
        scene->addChild(node.get());
    }
    Scene* scene = nullptr;
    RefPtr<Node> node;
};

TEST_F(ActionTest, MoveToShowsTheStartThenReachesTheEndOneDurationLater) {
    node->runAction(MoveTo::create(1.0f, {320, 160}).get());
    stepFrames(1);
    EXPECT_EQ(node->getPosition(), Vec2(0, 0));
    stepFrames(16);  // frame 17: half a second on
    EXPECT_EQ(node->getPosition(), Vec2(160, 80));
    stepFrames(15);
    EXPECT_EQ(node->getNumberOfRunningActions(), 1u);
    stepFrames(1);  // frame 33
    EXPECT_EQ(node->getPosition(), Vec2(320, 160));
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

TEST_F(ActionTest, EasedActionsBendTheProgress) {
    auto other = Node::create();
    scene->addChild(other.get());
    node->runAction(EaseExponentialOut::create(MoveTo::create(1.0f, {320, 0})).get());
    other->runAction(EaseBackIn::create(ScaleTo::create(1.0f, 3.0f)).get());
    stepFrames(17);
    EXPECT_FLOAT_EQ(node->getPositionX(), 320 * 0.96875f);
    EXPECT_NEAR(other->getScale(), 1 + 2 * ease::backIn(0.5f), 1e-5f);
    EXPECT_LT(other->getScale(), 1);
    stepFrames(16);
    EXPECT_FLOAT_EQ(node->getPositionX(), 320);
    EXPECT_FLOAT_EQ(other->getScale(), 3);
}

TEST_F(ActionTest, SequenceRunsItsStepsInTurnAndTheCallbackOnTheLastFrame) {
    node->setOpacity(0);
    int64_t calledAt = 0;
    node->runAction(Sequence::create({ScaleTo::create(0.5f, 2.0f), DelayTime::create(0.25f),
                                      FadeIn::create(0.25f),
                                      CallFunc::create([&] { calledAt = currentFrame(); })})
                        .get());
    stepFrames(17);  // the scale ends at half a second
    EXPECT_FLOAT_EQ(node->getScale(), 2);
    EXPECT_EQ(node->getOpacity(), 0);
    stepFrames(12);  // frame 29: halfway through the fade
    EXPECT_EQ(node->getOpacity(), 128);
    EXPECT_EQ(calledAt, 0);
    stepFrames(4);
    EXPECT_EQ(node->getOpacity(), 255);
    EXPECT_EQ(calledAt, 33);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

TEST_F(ActionTest, ALongSequenceRunsEveryStepInOrderAndSkipsMissingOnes) {
    // More steps than a sequence keeps inside itself, a null among them, from a list too.
    std::vector<int> order;
    std::vector<RefPtr<FiniteTimeAction>> steps;
    for (int i = 0; i < 9; ++i) {
        steps.push_back(DelayTime::create(1.0f / 32));
        steps.push_back(CallFunc::create([&order, i] { order.push_back(i); }));
        if (i == 4) {
            steps.push_back(nullptr);
        }
    }
    RefPtr<Sequence> seq = Sequence::create(steps);
    EXPECT_FLOAT_EQ(seq->getDuration(), 9.0f / 32);
    node->runAction(seq.get());
    stepFrames(40);
    EXPECT_EQ(order, (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8}));
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

TEST_F(ActionTest, RepeatAndRepeatForeverKeepAnExactPeriod) {
    std::vector<int64_t> repeated, forever;
    node->runAction(
        Repeat::create(Sequence::create({DelayTime::create(0.25f), CallFunc::create([&] {
                                             repeated.push_back(currentFrame());
                                         })}),
                       3)
            .get());
    auto other = Node::create();
    scene->addChild(other.get());
    other->runAction(
        RepeatForever::create(Sequence::create({DelayTime::create(0.25f), CallFunc::create([&] {
                                                    forever.push_back(currentFrame());
                                                })}))
            .get());
    stepFrames(32 * 10 + 1);
    EXPECT_EQ(repeated, (std::vector<int64_t>{9, 17, 25}));
    ASSERT_EQ(forever.size(), 40u);
    for (size_t i = 0; i < forever.size(); ++i) {
        EXPECT_EQ(forever[i], static_cast<int64_t>(9 + 8 * i));
    }
    EXPECT_EQ(other->getNumberOfRunningActions(), 1u);
}

TEST_F(ActionTest, StoppedAndPausedActionsLeaveTheNodeAlone) {
    auto tagged = MoveTo::create(1.0f, {100, 0});
    tagged->setTag(7);
    node->runAction(tagged.get());
    node->runAction(ScaleTo::create(1.0f, 5.0f).get());
    EXPECT_EQ(node->getActionByTag(7), tagged.get());
    stepFrames(9);
    node->stopActionByTag(7);
    float x = node->getPositionX();
    EXPECT_FLOAT_EQ(x, 25);

    // Off the screen the scale waits, and goes on from where it was.
    node->removeFromParent(false);
    stepFrames(50);
    EXPECT_FLOAT_EQ(node->getScale(), 2);
    scene->addChild(node.get());
    stepFrames(8);
    EXPECT_FLOAT_EQ(node->getScale(), 3);
    EXPECT_FLOAT_EQ(node->getPositionX(), x);

    node->stopAllActions();
    stepFrames(8);
    EXPECT_FLOAT_EQ(node->getScale(), 3);
    node->runAction(ScaleTo::create(1.0f, 5.0f).get());
    node->removeFromParent(true);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

TEST_F(ActionTest, ACallbackMayRemoveItsOwnNode) {
    bool later = false;
    {
        auto doomed = Node::create();
        scene->addChild(doomed.get());
        Node* raw = doomed.get();
        raw->runAction(
            Sequence::create({DelayTime::create(0.1f),
                              CallFunc::create([raw] { raw->removeFromParent(); }),
                              DelayTime::create(0.1f), CallFunc::create([&] { later = true; })})
                .get());
    }
    stepFrames(20);
    EXPECT_FALSE(later);
    EXPECT_EQ(scene->getChildrenCount(), 1u);
    EXPECT_EQ(Director::getInstance()->getActionManager()->getNumberOfRunningActions(), 0u);
}

TEST_F(ActionTest, AnimateShowsEachFrameForItsDelayAndLoops) {
    std::vector<std::pair<int64_t, int>> shown;
    AnimationTimeline timeline{4, 0.125f, 2, true};
    EXPECT_FLOAT_EQ(timeline.duration(), 1.0f);
    auto animate =
        Animate::create(timeline, [&](int frame) { shown.emplace_back(currentFrame(), frame); });
    ASSERT_TRUE(animate);
    node->runAction(animate.get());
    stepFrames(40);
    const std::vector<std::pair<int64_t, int>> expected = {
        {1, 0},  {5, 1},  {9, 2},
        {13, 3}, {17, 0}, {21, 1},
        {25, 2}, {29, 3}, {33, Animate::kOriginalFrame}};
    EXPECT_EQ(shown, expected);

    EXPECT_FALSE(Animate::create({0, 0.1f, 1, false}, [](int) {}));
}

TEST_F(ActionTest, RunningAnActionAgainRestartsIt) {
    auto move = MoveTo::create(1.0f, {64, 0});
    node->runAction(move.get());
    stepFrames(17);
    node->runAction(move.get());
    EXPECT_EQ(node->getNumberOfRunningActions(), 1u);
    stepFrames(17);
    // Restarted from x 32 towards 64: halfway is 48.
    EXPECT_FLOAT_EQ(node->getPositionX(), 48);
}

}  // namespace
}  // namespace ld
