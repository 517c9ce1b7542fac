#include "ui/QuestWin.h"

#include <gtest/gtest.h>

#include "data/GameData.h"
#include "data/StdProviders.h"
#include "data/UserData.h"
#include "platform/app/MessageBox.h"
#include "platform/core/Clock.h"
#include "tests/ui/WindowFixture.h"
#include "ui/CustomProgressBar.h"
#include "ui/GameNavigator.h"
#include "ui/MoneyPanel.h"
#include "ui/UIBaseLayer.h"

namespace {

// The game's quest table: today's quest 33 asks for 150 m run today and pays 500 red packets.
class QuestWinTest : public ld::test::WindowFixture {
protected:
    QuestWin* open() {
        auto* w = dynamic_cast<QuestWin*>(GameNavigator::showWin(18));
        settle();
        return w;
    }
    static std::string caption(QuestWin* w) {
        return w->getProgressBar()->getCaption()->getString();
    }
    // The picture a state mark shows; "claim" for the claim button.
    static std::string markOf(QuestWin* w) {
        ld::Node* mark = w->getStateWidget();
        if (!mark) {
            return "";
        }
        if (mark == w->getClaimButton()) {
            return "claim";
        }
        auto* sprite = dynamic_cast<ld::Sprite*>(mark);
        return sprite && sprite->getTexture() ? sprite->getTexture()->name() : "?";
    }
};

TEST_F(QuestWinTest, ShowsTodaysQuestWithTheMarkOfItsState) {
    GameData::initModels();
    const struct {
        int distance;
        bool claimed;
        const char* caption;
        const char* mark;
    } cases[] = {
        {0, false, "0/150", "ui/langBtn/langBtn_8.png"},
        {96, false, "96/150", "ui/langBtn/langBtn_8.png"},
        {150, false, "150/150", "claim"},
        {400, false, "150/150", "claim"},
        {400, true, "150/150", "ui/langBtn/langBtn_9.png"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.distance);
        UserData::saveToDayDistanceCount(c.distance);
        UserData::saveUserQuestState(c.claimed ? 3 : 1);
        QuestWin* w = open();
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(w->getName(), "QuestWin");
        EXPECT_EQ(w->getDescLabel()->getString(), "今日累计跑出150米");
        EXPECT_EQ(caption(w), c.caption);
        EXPECT_EQ(w->getReward()->getPriceLabel()->getString(), "x500");
        EXPECT_EQ(markOf(w), c.mark);
        GameNavigator::closeWin(18);
    }
    EXPECT_TRUE(log->lines.empty()) << log->lines.front();
}

// Two quest windows (a two-finger tap on the menu opens two): the reward is paid once, and
// the claim button still showing in the window below pays nothing.
TEST_F(QuestWinTest, TheRewardIsClaimedOnce) {
    GameData::initModels();
    UserData::saveToDayDistanceCount(150);
    QuestWin* below = open();
    // The navigator opens one window of a number; a second one can still come from
    // elsewhere, and it must not pay the quest again.
    EXPECT_EQ(GameNavigator::showWin(18), below);
    auto second = QuestWin::create();
    ASSERT_TRUE(second);
    second->setWinId(18);
    ASSERT_TRUE(UIManager::show(second.get()));
    settle();
    QuestWin* top = second.get();
    ASSERT_TRUE(below && top);
    ASSERT_EQ(markOf(below), "claim");
    ASSERT_EQ(markOf(top), "claim");
    ld::Vec2 at = centre(top->getClaimButton());
    auto press = [&] {
        touchDown(0, at.x, at.y);
        touchUp(0, at.x, at.y);
        stepFrames(1);
    };

    press();
    EXPECT_EQ(UserData::getRedBag(), 500);
    EXPECT_EQ(UserData::getUserQuestState(), 3);
    EXPECT_EQ(markOf(top), "ui/langBtn/langBtn_9.png");
    EXPECT_EQ(markOf(below), "claim");
    press();  // the window below is out of reach while the top one is open
    EXPECT_EQ(markOf(below), "claim");
    top->dispose();
    settle();
    press();  // now it is reached, and shows what the day's quest is: claimed
    EXPECT_EQ(markOf(below), "ui/langBtn/langBtn_9.png");
    press();
    EXPECT_EQ(UserData::getRedBag(), 500);
}

// Past midnight with the game open: the window shows the new day's quest, and yesterday's
// claim button grants nothing.
TEST_F(QuestWinTest, TheNewDayStartsInTheWindowWhenTheGameStayedOpen) {
    GameData::initModels();
    UserData::saveToDayDistanceCount(150);
    QuestWin* w = open();
    ASSERT_EQ(markOf(w), "claim");
    ld::Clock::setDate({2026, 12, 25});
    tap(w->getClaimButton());
    EXPECT_EQ(UserData::getRedBag(), 0);
    EXPECT_EQ(UserData::getToDayUserQuestDate(), "20261225");
    EXPECT_EQ(UserData::getToDayDistanceCount(), 0);
    EXPECT_EQ(caption(w), "0/150");
    EXPECT_EQ(markOf(w), "ui/langBtn/langBtn_8.png");
}

TEST_F(QuestWinTest, ABrokenQuestShowsNoClaimAndNoErrorBox) {
    // A saved quest id with no row: the day's quest instead.
    UserData::saveToDayUserQuestDate("20261224");
    UserData::saveToDayUserQuestId(0);
    GameData::initModels();
    QuestWin* w = open();
    EXPECT_EQ(w->getDescLabel()->getString(), "今日累计跑出150米");
    GameNavigator::closeWin(18);

    // No row for the day's quest either: an empty window that still closes.
    GameData::install(GameData::pStdQuestProvider,
                      std::make_unique<StdQuestProvider>(StdQuestProvider::Records{}));
    GameData::initModels();
    UserData::saveToDayDistanceCount(500);
    w = open();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->getDescLabel()->getString(), "");
    EXPECT_FALSE(w->getReward()->isVisible());
    EXPECT_EQ(markOf(w), "ui/langBtn/langBtn_8.png");
    EXPECT_EQ(UserData::getRedBag(), 0);
    EXPECT_TRUE(ld::MessageBox::recorded().empty());
    tap(findNamed(w, "close"));
    EXPECT_EQ(UIManager::normalLayer->getChildrenCount(), 0u);
    EXPECT_FALSE(UIManager::colorLayer->isVisible());
}

}  // namespace
