#include "ui/TiLiWin.h"

#include <gtest/gtest.h>

#include "tests/ui/WindowFixture.h"
#include "ui/GameNavigator.h"
#include "ui/MessageWin1.h"

namespace {

using ld::test::WindowFixture;
using Op = ld::RecordingAudioEngine::Call::Op;

class TiLiWinTest : public WindowFixture {
protected:
    int clicks() {
        int n = 0;
        for (const auto& c : audio().calls()) {
            n += c.op == Op::PlayEffect && c.file == "sounds/uiclick.mp3";
        }
        return n;
    }
};

TEST_F(TiLiWinTest, BuyingFillsTheStaminaOnceAndTheButtonGivesWayToTheFullLook) {
    for (int stamina : {49, 0}) {
        SCOPED_TRACE(stamina);
        posted().clear();
        UserData::saveRoleTiLi(stamina);
        auto* w = dynamic_cast<TiLiWin*>(GameNavigator::showWin(17));
        ASSERT_NE(w, nullptr);
        settle();
        ASSERT_TRUE(canTap("TiLiWin", "buy"));
        ld::Rect where = findButton(findWindow(listOpenWindows(), "TiLiWin"), "buy")->rect;
        ASSERT_TRUE(tapWithTwoFingers("TiLiWin", "buy"));
        EXPECT_EQ(UserData::getRoleTiLi(), 50);
        EXPECT_EQ(posted(), (std::vector<Posted>{plain(GameEvents::ChangeTiLiCount),
                                                 plain(GameEvents::TiLiFillEvent)}));
        EXPECT_TRUE(w->isFull());
        EXPECT_FALSE(canTap("TiLiWin", "buy"));
        // The full picture stands where the button was, and the window stays open.
        touchDown(0, where.origin.x + 5, where.origin.y + 5);
        touchUp(0, where.origin.x + 5, where.origin.y + 5);
        stepFrames(1);
        EXPECT_EQ(posted().size(), 2u);
        EXPECT_TRUE(isOpen("TiLiWin"));
        ASSERT_TRUE(tap("TiLiWin", "close"));
        EXPECT_FALSE(isOpen("TiLiWin"));
    }
    EXPECT_EQ(log->lines, std::vector<std::string>{});
}

// Opened on a full stamina (the menu's "+" at 50/50) it says so, as after a refill, and
// offers no button that would do nothing.
TEST_F(TiLiWinTest, OpenedOnAFullStaminaItShowsTheFullLookAndNoButton) {
    UserData::saveRoleTiLi(50);
    auto* w = dynamic_cast<TiLiWin*>(GameNavigator::showWin(17));
    ASSERT_NE(w, nullptr);
    settle();
    EXPECT_TRUE(w->isFull());
    EXPECT_FALSE(canTap("TiLiWin", "buy"));
    EXPECT_TRUE(canTap("TiLiWin", "close"));
    EXPECT_TRUE(posted().empty());
}

// Its listener belongs to the window while it is open: a refill after it closed finds
// nobody, even while something still holds the window.
TEST_F(TiLiWinTest, AClosedStaminaOfferNoLongerListens) {
    auto* dispatcher = ld::Director::getInstance()->getEventDispatcher();
    size_t before = dispatcher->getListenerCount();
    UserData::saveRoleTiLi(10);
    ld::RefPtr<TiLiWin> kept(dynamic_cast<TiLiWin*>(GameNavigator::showWin(17)));
    ASSERT_NE(kept, nullptr);
    settle();
    ASSERT_TRUE(tap("TiLiWin", "close"));
    EXPECT_EQ(kept->getParent(), nullptr);
    EXPECT_EQ(UserData::getRoleTiLi(), 10);
    EXPECT_EQ(dispatcher->getListenerCount(), before);
    postGameEvent(GameEvents::TiLiFillEvent);
    EXPECT_FALSE(kept->isFull());
}

// Over another window, in the second layer: OK closes it and leaves the one below as it was.
TEST_F(TiLiWinTest, TheMessageWindowShowsItsTextAndOkClosesOnlyIt) {
    ASSERT_NE(GameNavigator::showWin(19), nullptr);
    auto message = MessageWin1::create();
    message->setData("无限模式要通过闯关模式第十关才可开启哦");
    UIManager::showSecond(message.get());
    message.reset();
    settle();
    auto list = listOpenWindows();
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[1].name, "MessageWin1");
    EXPECT_EQ(dynamic_cast<MessageWin1*>(list[1].window)->getMessage()->getString(),
              "无限模式要通过闯关模式第十关才可开启哦");
    EXPECT_FALSE(canTap("GetRedPacketWin", "buy"));
    ASSERT_TRUE(tap("MessageWin1", "ok"));
    EXPECT_FALSE(isOpen("MessageWin1"));
    EXPECT_TRUE(UIManager::colorLayer->isVisible());
    EXPECT_TRUE(canTap("GetRedPacketWin", "buy"));
}

}  // namespace
