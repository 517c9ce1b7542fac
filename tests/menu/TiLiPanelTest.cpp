#include "menu/TiLiPanel.h"

#include <gtest/gtest.h>

#include <string>

#include "MenuFixture.h"
#include "platform/core/Clock.h"

namespace ld {
namespace {

constexpr int64_t kPanelMinute = 60'000;

class TiLiPanelTest : public test::MenuFixture {
protected:
    TiLiPanel* panel() { return GameMainMenu::current()->getTiLiPanel(); }
    std::string bar() { return panel()->getBar()->getCaption()->getString(); }
    std::string countdown() {
        TimerLabel* t = panel()->getTimer();
        return t->isVisible() ? t->getText()->getString() : "hidden";
    }
    static void resetAt(int stamina, int64_t clock) {
        UserData::saveRoleTiLi(stamina);
        setRefillClock(clock);
    }
};

TEST_F(TiLiPanelTest, EnteringTheMenuShowsTheTimeAwayCredited) {
    constexpr int64_t kEpoch = INT64_MIN;  // the stored clock is 0
    const struct {
        const char* what;
        int stamina;
        int64_t clockFromNow;
        const char* bar;
        const char* countdown;
    } cases[] = {
        {"17 min away", 20, -17 * kPanelMinute, "23/50", "03:00"},
        {"just spent", 40, 0, "40/50", "05:00"},
        {"4 h away", 10, -240 * kPanelMinute, "50/50", "hidden"},
        {"full", 50, -3 * kPanelMinute, "50/50", "hidden"},
        {"the clock ahead of now", 30, 30 * kPanelMinute, "30/50", "05:00"},
        {"first start", 0, kEpoch, "50/50", "hidden"},
    };
    for (const auto& c : cases) {
        resetAt(c.stamina, c.clockFromNow == kEpoch ? 0 : Clock::nowMillis() + c.clockFromNow);
        ASSERT_TRUE(openMenu());
        EXPECT_EQ(bar(), c.bar) << c.what;
        EXPECT_EQ(countdown(), c.countdown) << c.what;
        EXPECT_EQ(panel()->isCounting(), std::string(c.countdown) != "hidden") << c.what;
    }
}

TEST_F(TiLiPanelTest, TheCountdownGivesAPointAndStartsTheNextUntilFull) {
    resetAt(48, Clock::nowMillis() - 298'000);
    ASSERT_TRUE(openMenu());
    EXPECT_EQ(countdown(), "00:02");
    stepFrames(66);  // two seconds and a little
    EXPECT_EQ(UserData::getRoleTiLi(), 49);
    EXPECT_EQ(bar(), "49/50");
    EXPECT_EQ(countdown(), "05:00");
    EXPECT_NEAR(static_cast<double>(refillClock()), static_cast<double>(Clock::nowMillis()), 200);

    stepFrames(32 * 300 + 2);
    EXPECT_EQ(UserData::getRoleTiLi(), 50);
    EXPECT_EQ(bar(), "50/50");
    EXPECT_EQ(countdown(), "hidden");
    EXPECT_FALSE(panel()->isCounting());
}

TEST_F(TiLiPanelTest, ARunStartRestartsTheCountdownFromTheMomentTheBarLeftFull) {
    resetAt(50, 0);
    ASSERT_TRUE(openMenu());
    EXPECT_EQ(countdown(), "hidden");
    // The item selection starts a run: it spends 10 and the run goes on for 7 minutes.
    ASSERT_TRUE(Role::getInstance()->useTiLi(10));
    EXPECT_EQ(refillClock(), Clock::nowMillis());
    Clock::advance(7 * kPanelMinute);
    ASSERT_TRUE(openMenu());
    EXPECT_EQ(bar(), "41/50");
    EXPECT_EQ(countdown(), "03:00");
}

TEST_F(TiLiPanelTest, ComingBackFromTheBackgroundCreditsTheTimeAway) {
    const int64_t start = Clock::nowMillis();
    resetAt(20, start);
    ASSERT_TRUE(openMenu());
    // The frame loop stood still; the wall clock did not.
    Clock::advance(12 * kPanelMinute);
    GameMainMenu::enterForeground();
    EXPECT_EQ(bar(), "22/50");
    EXPECT_EQ(refillClock(), start + 10 * kPanelMinute);
    EXPECT_EQ(countdown(), "02:59");  // the menu's first frame went by too
}

TEST_F(TiLiPanelTest, AStaminaGrantFillsTheBarAndThePlusOpensTheOffer) {
    resetAt(20, Clock::nowMillis());
    ASSERT_TRUE(openMenu());
    Role::getInstance()->buyItem(12, 5);
    EXPECT_EQ(bar(), "25/50");
    press("tili_plus");
    EXPECT_EQ(opened, std::vector<int>{17});
    EXPECT_EQ(played("sounds/uiclick.mp3"), 1);
}

}  // namespace
}  // namespace ld
