#include "ui/LogInAwardWin.h"

#include <gtest/gtest.h>

#include "data/GameData.h"
#include "data/PayHandler.h"
#include "data/Role.h"
#include "data/StdProviders.h"
#include "data/UserData.h"
#include "data/UserLoginAward.h"
#include "platform/core/Clock.h"
#include "platform/store/KeyValueStore.h"
#include "support/GameEventRecorder.h"
#include "tests/ui/WindowFixture.h"
#include "ui/AwardCellCell.h"
#include "ui/BitmapNumLabel.h"
#include "ui/CustomGridCell.h"
#include "ui/CustomLoginAwardGiftBagWin.h"
#include "ui/GameEvents.h"
#include "ui/GameNavigator.h"
#include "ui/UIBaseLayer.h"

namespace {

// The game's login table: day 1 gives 500 red packets, 20 advanced bullets and 2
// firecrackers for free; day 2 gives 1000, 30 and 3 through bundle 9.
class LogInAwardWinTest : public ld::test::WindowFixture {
protected:
    // Days 1 to n were unlocked on as many earlier dates, and the first `claimed` of them
    // claimed; the managers start today (the fixture's date).
    void startWith(int unlocked, int claimed) {
        for (int day = 1; day <= unlocked; ++day) {
            UserData::saveLoginAwardProgress(day, day <= claimed ? 2 : 1);
            UserData::saveLoginAwardDate(day, "2026120" + std::to_string(day));
        }
        GameData::initModels();
    }
    LogInAwardWin* open() {
        auto* w = dynamic_cast<LogInAwardWin*>(GameNavigator::showWin(16));
        settle();
        return w;
    }
    static ld::Button* dayButton(LogInAwardWin* w, int day) { return w->getCell(day)->getButton(); }
    static CustomLoginAwardGiftBagWin* giftWindow(size_t i = 0) {
        const auto& c = UIManager::secondLayer->getChildren();
        return i < c.size() ? dynamic_cast<CustomLoginAwardGiftBagWin*>(c[i].get()) : nullptr;
    }
    struct Owned {
        int redBag, bullets, firecrackers;
        bool operator==(const Owned&) const = default;
    };
    static Owned owned() {
        return {UserData::getRedBag(), UserData::getBulletCount(), UserData::getDaoDanCount()};
    }
};

TEST_F(LogInAwardWinTest, EachCellShowsItsDayAwardAndState) {
    startWith(3, 1);  // today unlocks day 4
    LogInAwardWin* w = open();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->getName(), "LogInAwardWin");
    const struct {
        int day;
        bool shaded, marked, enabled;
        size_t amountDigits;
    } cases[] = {
        {1, true, true, false, 3},  {2, false, false, true, 4}, {3, false, false, true, 3},
        {4, false, false, true, 4}, {5, true, false, true, 4},  {7, true, false, true, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.day);
        AwardCellCell* cell = w->getCell(c.day);
        EXPECT_EQ(cell->getShade()->isVisible(), c.shaded);
        EXPECT_EQ(cell->getClaimedMark()->isVisible(), c.marked);
        EXPECT_EQ(cell->getButton()->isEnabled(), c.enabled);
        EXPECT_EQ(cell->getButton()->getName(), "day" + std::to_string(c.day));
        EXPECT_TRUE(cell->getAmountLabel()->isVisible());
        EXPECT_EQ(cell->getAmountLabel()->getChildrenCount(), c.amountDigits);
    }
    EXPECT_TRUE(log->lines.empty()) << log->lines.front();
}

// Not only the red packets: the bullets and firecrackers of a day show under them, each with
// its icon.
TEST_F(LogInAwardWinTest, ACellShowsEverythingItsDayGives) {
    startWith(0, 0);
    LogInAwardWin* w = open();
    const struct {
        int day;
        std::vector<std::string> extras;
        std::vector<std::string> icons;
    } cases[] = {
        {1, {"×20", "×2"}, {"item/item_1.png", "item/item_2.png"}},
        {7, {"×3000", "×100"}, {"item/item_4.png", "item/item_1.png"}},
    };
    for (const auto& c : cases) {
        AwardCellCell* cell = w->getCell(c.day);
        EXPECT_EQ(cell->getExtraTexts(), c.extras) << c.day;
        std::vector<std::string> icons;
        for (ld::Sprite* icon : cell->getExtraIcons()) {
            icons.push_back(icon->getTexture() ? icon->getTexture()->name() : "");
        }
        EXPECT_EQ(icons, c.icons) << c.day;
    }
}

TEST_F(LogInAwardWinTest, AStaminaDayShowsItsIconWithoutAnAmount) {
    StdloginAwardProvider::Records rows;
    for (int id = 1; id <= 7; ++id) {
        auto row = std::make_unique<StdloginAward>(
            *GameData::pStdloginAwardProvider->getStdloginAwardById(id));
        if (id == 1) {
            row->icon = 12;
            row->awardType1 = 12;
        }
        rows.push_back(std::move(row));
    }
    GameData::install(GameData::pStdloginAwardProvider,
                      std::make_unique<StdloginAwardProvider>(std::move(rows)));
    GameData::initModels();
    LogInAwardWin* w = open();
    EXPECT_FALSE(w->getCell(1)->getAmountLabel()->isVisible());
    EXPECT_TRUE(w->getCell(1)->getIconCell()->isVisible());
    EXPECT_EQ(w->getCell(1)->getIconCell()->getCountLabel()->getString(), "0");
}

TEST_F(LogInAwardWinTest, AFreeDayGivesAllThreeAwardsInOneTouch) {
    startWith(0, 0);  // today unlocks day 1
    LogInAwardWin* w = open();
    tap(dayButton(w, 1));
    EXPECT_EQ(owned(), (Owned{500, 20, 2}));
    EXPECT_EQ(UserData::getLoginAwardProgress(1), 2);
    EXPECT_TRUE(w->getCell(1)->getClaimedMark()->isVisible());
    EXPECT_FALSE(dayButton(w, 1)->isEnabled());
    tap(dayButton(w, 1));
    EXPECT_EQ(owned(), (Owned{500, 20, 2}));
}

TEST_F(LogInAwardWinTest, AnEarlierClaimableDayIsPointedOutFirst) {
    startWith(1, 0);  // day 1 from an earlier date, day 2 unlocked today
    ASSERT_EQ(UserData::getLoginAwardProgress(2), 1);
    LogInAwardWin* w = open();
    tap(dayButton(w, 3));  // locked: the unclaimed day first
    EXPECT_EQ(w->getCell(1)->getReminder()->getParent(), w->getCell(1));
    stepFrames(60);
    EXPECT_EQ(w->getCell(1)->getReminder()->getParent(), nullptr);
    tap(dayButton(w, 2));
    EXPECT_EQ(owned(), (Owned{0, 0, 0}));
    EXPECT_EQ(UIManager::secondLayer->getChildrenCount(), 0u);
    ld::Label* reminder = w->getCell(1)->getReminder();
    EXPECT_EQ(reminder->getParent(), w->getCell(1));
    EXPECT_EQ(reminder->getString(), "第1天的奖励还未领取");
    stepFrames(24);
    EXPECT_FLOAT_EQ(reminder->getScale(), 0.5f);
    stepFrames(30);  // 1.5 s after the touch
    EXPECT_EQ(reminder->getParent(), nullptr);
}

TEST_F(LogInAwardWinTest, ALockedDaySaysWhenItOpens) {
    startWith(2, 2);  // day 3 unlocked today, and claimed first
    LogInAwardWin* w = open();
    tap(dayButton(w, 3));
    ASSERT_EQ(UserData::getLoginAwardProgress(3), 2);
    tap(dayButton(w, 4));
    ld::Label* hint = w->getCell(4)->getReminder();
    EXPECT_EQ(hint->getParent(), w->getCell(4));
    EXPECT_EQ(hint->getString(), "第4天登录即可领取");
    EXPECT_EQ(UserData::getLoginAwardProgress(4), 0);
    EXPECT_EQ(UIManager::secondLayer->getChildrenCount(), 0u);
}

TEST_F(LogInAwardWinTest, ABundleDayIsClaimedThroughItsGiftWindow) {
    startWith(1, 1);  // day 1 claimed; day 2 unlocked today
    LogInAwardWin* w = open();
    ld::test::GameEventRecorder events;
    tap(dayButton(w, 2));
    CustomLoginAwardGiftBagWin* gift = giftWindow();
    ASSERT_NE(gift, nullptr);
    EXPECT_EQ(gift->getName(), "CustomLoginAwardGiftBagWin");
    EXPECT_EQ(gift->getDescLabel()->getString(), gift->getDay()->award->desc);
    EXPECT_EQ(gift->getAwardCell(0)->getCountLabel()->getString(), "1000");
    EXPECT_EQ(owned(), (Owned{0, 0, 0}));
    settle();

    tap(findNamed(gift, "take"));
    EXPECT_EQ(owned(), (Owned{1000, 30, 3}));
    EXPECT_EQ(UserData::getLoginAwardProgress(2), 2);
    EXPECT_EQ(UIManager::secondLayer->getChildrenCount(), 0u);
    EXPECT_EQ(UIManager::normalLayer->getChildrenCount(), 1u);
    EXPECT_TRUE(UIManager::colorLayer->isVisible());
    EXPECT_TRUE(std::count(events.posted.begin(), events.posted.end(),
                           ld::test::GameEventRecorder::with(GameEvents::PayCallBackEvent, 9, 1)));
}

// Each gift window finishes only the grant it asked for, and a day is granted only while it
// is claimable: two windows for one day (a two-finger tap) and a bundle 9 granted elsewhere
// give the day once.
TEST_F(LogInAwardWinTest, GiftWindowsGrantTheirDayOnce) {
    startWith(1, 1);
    LogInAwardWin* w = open();
    tapTogether(dayButton(w, 2), dayButton(w, 2));
    ASSERT_EQ(UIManager::secondLayer->getChildrenCount(), 2u);
    settle();

    PayHandler::getInstange()->allotProduct(9);
    EXPECT_EQ(owned(), (Owned{0, 0, 0}));
    EXPECT_EQ(UIManager::secondLayer->getChildrenCount(), 2u);

    CustomLoginAwardGiftBagWin* below = giftWindow(0);
    tap(findNamed(giftWindow(1), "take"));
    EXPECT_EQ(owned(), (Owned{1000, 30, 3}));
    ASSERT_EQ(UIManager::secondLayer->getChildrenCount(), 1u);
    ASSERT_EQ(giftWindow(0), below);
    tap(findNamed(below, "take"));
    EXPECT_EQ(owned(), (Owned{1000, 30, 3}));
    EXPECT_EQ(UIManager::secondLayer->getChildrenCount(), 0u);
}

// Three starts on three dates: day 1 claimed on the first, day 2 through its gift window on
// the next, and on the third only day 3 waits.
TEST_F(LogInAwardWinTest, ThreeDatesClaimDayOneThenDayTwo) {
    auto startOn = [this](int date) {
        GameNavigator::closeWin(16);
        ld::KeyValueStore::closeInstance();
        Role::destroyInstance();
        ld::Clock::setDate({2027, 1, date});
        GameData::initModels();
        return open();
    };
    LogInAwardWin* w = startOn(5);
    EXPECT_EQ(UserData::getLoginAwardProgress(2), 0);
    tap(dayButton(w, 1));
    w = startOn(6);
    EXPECT_FALSE(dayButton(w, 1)->isEnabled());
    tap(dayButton(w, 2));
    settle();
    tap(findNamed(giftWindow(), "take"));
    w = startOn(7);
    const int expected[7] = {2, 2, 1, 0, 0, 0, 0};
    for (int day = 1; day <= 7; ++day) {
        EXPECT_EQ(UserData::getLoginAwardProgress(day), expected[day - 1]) << day;
        EXPECT_EQ(dayButton(w, day)->isEnabled(), day >= 3) << day << ": claimed ones are done";
    }
    EXPECT_EQ(UserData::getLoginAwardDate(2), "20270106");
    EXPECT_EQ(owned(), (Owned{1500, 50, 5}));
}

TEST_F(LogInAwardWinTest, ClosingOpensTheLevelSelectionOnlyWhenAskedTo) {
    startWith(0, 0);
    for (bool asked : {false, true}) {
        SCOPED_TRACE(asked);
        Role::getInstance()->returnToLevelSelect = asked;
        ld::test::GameEventRecorder events;
        int heard = 0;
        auto* listener = ld::Director::getInstance()->getEventDispatcher()->addCustomEventListener(
            GameEvents::CloseLoginAwardWin, [&](ld::EventCustom&) { ++heard; });
        open();
        tap(findNamed(UIManager::normalLayer, "close"));
        EXPECT_EQ(UIManager::normalLayer->getChildrenCount(), 0u);
        EXPECT_FALSE(UIManager::colorLayer->isVisible());
        EXPECT_EQ(heard, asked ? 1 : 0);
        ld::Director::getInstance()->getEventDispatcher()->removeEventListener(listener);
    }
}

}  // namespace
