#include "ui/SystemMessageWin.h"

#include <gtest/gtest.h>

#include <set>

#include "tests/ui/WindowFixture.h"
#include "ui/GameNavigator.h"
#include "ui/GuideItemPanel.h"
#include "ui/TimerLabel.h"

namespace {

using ld::test::WindowFixture;

constexpr const char* kClock = GameEvents::SystemGiftBagWinClock;

// Stands in for the run scene: it closes the window on every answer, as the run does (the
// window of a declined death goes with its scene).
class SystemMessageWinTest : public WindowFixture {
protected:
    void SetUp() override {
        WindowFixture::SetUp();
        run = ld::Director::getInstance()->getEventDispatcher()->addCustomEventListener(
            kClock,
            [](ld::EventCustom& e) {
                GameNavigator::closeWin(static_cast<GameEventData*>(e.getUserData())->id);
            },
            GameEvents::kPriorityWindow);
    }
    void runLeaves() {
        ld::Director::getInstance()->getEventDispatcher()->removeEventListener(run);
    }

    ld::EventListenerCustom* run = nullptr;

    // The item panels' counts, left to right, as "kind:count text".
    static std::vector<std::string> panels(const ld::Node* window) {
        std::vector<std::string> out;
        for (const auto& c : window->getChildren()) {
            if (auto* p = dynamic_cast<GuideItemPanel*>(c.get())) {
                out.push_back(p->getCountLabel()->getString());
            }
        }
        return out;
    }
};

// What the run adds for each accepted offer (100 / 6, 200 / 10, 20 / 2) is what the window
// shows; the pause window used to show 100 bullets for the 200 it gives.
TEST_F(SystemMessageWinTest, EachOfferShowsWhatItsAcceptanceGrants) {
    struct Case {
        int id;
        std::vector<std::string> counts;
        std::set<std::string> buttons;
        bool picture;
        const char* words;
    };
    const Case cases[] = {
        {6, {"x100", "x6"}, {"buy", "close"}, false, "100发高级子弹和6个爆竹"},
        {7, {"x200", "x10"}, {"yes", "no", "give_up"}, false, "200发高级子弹和10个爆竹"},
        {8, {"x20", "x2"}, {"yes", "no"}, true, "20发高级子弹和2个爆竹"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        auto* w = dynamic_cast<SystemMessageWin*>(GameNavigator::showWin(c.id));
        ASSERT_NE(w, nullptr);
        settle();
        EXPECT_EQ(w->getName(), "SystemMessageWin");
        EXPECT_EQ(panels(w), c.counts);
        EXPECT_NE(w->getDest()->getString().find(c.words), std::string::npos)
            << w->getDest()->getString();
        EXPECT_EQ(w->getPicture()->isVisible(), c.picture);
        auto list = listOpenWindows();
        ASSERT_EQ(list.size(), 1u);
        EXPECT_EQ(list[0].id, c.id);
        std::set<std::string> names;
        for (const auto& b : list[0].buttons) {
            names.insert(b.name);
        }
        EXPECT_EQ(names, c.buttons);
        GameNavigator::closeWin(c.id);
    }
    EXPECT_EQ(log->lines, std::vector<std::string>{});
}

// Every answer is given once: after it, no button of the window answers again, even while
// the window is still on the screen (no run listening) or already gone.
TEST_F(SystemMessageWinTest, EachButtonAnswersOnceAndTheWindowThenStaysSilent) {
    struct Case {
        int id;
        const char* button;
        int result;
        bool closesWithoutTheRun;  // the close button disposes of the window itself
    };
    const Case cases[] = {
        {6, "buy", 1, false},     {6, "close", 2, true}, {7, "yes", 1, false}, {7, "no", 2, false},
        {7, "give_up", 3, false}, {8, "yes", 1, false},  {8, "no", 2, false},
    };
    for (bool runListening : {true, false}) {
        if (!runListening) {
            runLeaves();
        }
        for (const Case& c : cases) {
            SCOPED_TRACE(std::to_string(c.id) + " " + c.button +
                         (runListening ? " with the run" : " alone"));
            posted().clear();
            ASSERT_NE(GameNavigator::showWin(c.id), nullptr);
            settle();
            ASSERT_TRUE(tap("SystemMessageWin", c.button));
            EXPECT_EQ(posted(), std::vector<Posted>{with(kClock, c.id, c.result)});
            EXPECT_EQ(isOpen("SystemMessageWin"), !runListening && !c.closesWithoutTheRun);
            for (const char* again : {"buy", "close", "yes", "no", "give_up"}) {
                tap("SystemMessageWin", again);
            }
            stepFrames(40);
            EXPECT_EQ(posted().size(), 1u);
            GameNavigator::closeWin(c.id);
        }
    }
}

TEST_F(SystemMessageWinTest, TheReviveCountdownDeclinesOnceAfterTenSecondsUnlessAnswered) {
    auto* w = dynamic_cast<SystemMessageWin*>(GameNavigator::showWin(8));
    ASSERT_NE(w, nullptr);
    ld::RefPtr<SystemMessageWin> keep(w);
    TimerLabel* countdown = w->getCountdown();
    ASSERT_NE(countdown, nullptr);
    EXPECT_EQ(countdown->getText()->getString(), "10");
    stepFrames(32 * 3 + 1);
    EXPECT_EQ(countdown->getText()->getString(), "7");
    stepFrames(32 * 7 - 3);
    EXPECT_TRUE(posted().empty());
    stepFrames(3);
    EXPECT_EQ(posted(), std::vector<Posted>{with(kClock, 8, 2)});
    EXPECT_EQ(countdown->getText()->getString(), "0");
    EXPECT_EQ(w->getParent(), nullptr);  // the run took it away
    stepFrames(64);
    EXPECT_EQ(posted().size(), 1u);

    // Accepted with seconds to spare: the countdown stops and never declines.
    posted().clear();
    ASSERT_NE(GameNavigator::showWin(8), nullptr);
    settle();
    ASSERT_TRUE(tap("SystemMessageWin", "yes"));
    stepFrames(32 * 11);
    EXPECT_EQ(posted(), std::vector<Posted>{with(kClock, 8, 1)});
}

TEST_F(SystemMessageWinTest, TwoFingersOnOneButtonAnswerOnce) {
    for (const char* button : {"give_up", "yes"}) {
        SCOPED_TRACE(button);
        posted().clear();
        ASSERT_NE(GameNavigator::showWin(7), nullptr);
        settle();
        ASSERT_TRUE(tapWithTwoFingers("SystemMessageWin", button));
        EXPECT_EQ(posted().size(), 1u);
        GameNavigator::closeWin(7);
    }
}

}  // namespace
