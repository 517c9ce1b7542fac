#include "data/UserQuest.h"

#include <gtest/gtest.h>

#include "data/GameData.h"
#include "data/Role.h"
#include "data/StdProviders.h"
#include "data/UserData.h"
#include "platform/app/MessageBox.h"
#include "platform/core/Clock.h"
#include "platform/scene/Director.h"
#include "support/LogCapture.h"
#include "support/StoreFixture.h"

namespace {

class UserQuestTest : public ld::test::StoreFixture {
protected:
    void SetUp() override {
        StoreFixture::SetUp();
        ld::Director::getInstance()->reset();
        ld::Clock::useVirtual(0);
        ld::Clock::setDate({2026, 12, 24});
        ld::MessageBox::clearRecorded();
        ld::MessageBox::setRecording(true);
        Role::destroyInstance();
        installQuests(true);
    }
    void TearDown() override {
        GameData::clear();
        Role::destroyInstance();
        ld::MessageBox::setRecording(false);
        ld::Clock::useSystem();
        StoreFixture::TearDown();
    }

    static void installQuests(bool withDailyQuest) {
        StdQuestProvider::Records rows;
        auto add = [&](int id, int kind, int target) {
            auto q = std::make_unique<StdQuest>();
            *q = StdQuest{id, kind, target, 4, 50, "q"};
            rows.push_back(std::move(q));
        };
        add(12, 1, 3);
        if (withDailyQuest) {
            add(33, 7, 500);
        }
        add(40, 9, 0);
        add(50, 5, 1000);
        GameData::install(GameData::pStdQuestProvider,
                          std::make_unique<StdQuestProvider>(std::move(rows)));
    }

    // A run ends: its red packets reach today's counter.
    static void runWithRedPackets(int n) {
        Role::getInstance()->initGameData();
        Role::getInstance()->setRedBag(n);
        Role::getInstance()->saveDatas();
    }
};

TEST_F(UserQuestTest, ANewDayPicksQuest33AndResetsEveryCounterOfTheDay) {
    UserData::saveToDayUserQuestDate("20261223");
    UserData::saveToDayUserQuestId(12);
    UserData::saveUserQuestState(3);
    // Yesterday's purchases must not make today's quest done for nothing.
    UserData::saveToDayBuyRedBagDoubleCount(2);
    UserData::saveToDayBestScore(4000);
    UserData::saveToDayRedBagCount(900);
    UserData::saveToDayPlayGameCount(4);
    UserData::saveToDayDistanceCount(77);

    UserQuestMrg mgr;
    ASSERT_NE(mgr.getTodayQuest()->getQuest(), nullptr);
    EXPECT_EQ(mgr.getTodayQuest()->getQuest()->id, 33);
    EXPECT_EQ(UserData::getToDayUserQuestDate(), "20261224");
    EXPECT_EQ(UserData::getToDayUserQuestId(), 33);
    EXPECT_EQ(UserData::getToDayBuyRedBagDoubleCount(), 0);
    EXPECT_EQ(UserData::getToDayBestScore(), 0);
    EXPECT_EQ(UserData::getToDayRedBagCount(), 0);
    EXPECT_EQ(UserData::getToDayPlayGameCount(), 0);
    EXPECT_EQ(UserData::getToDayDistanceCount(), 0);
    // The first update moves the fresh quest from 0 to in progress.
    EXPECT_EQ(mgr.getTodayQuest()->getState(), 1);
    EXPECT_EQ(UserData::getUserQuestState(), 1);
}

TEST_F(UserQuestTest, TheSameDayKeepsTheStoredQuestAndItsClaim) {
    UserData::saveToDayUserQuestDate("20261224");
    UserData::saveToDayUserQuestId(12);
    UserData::saveToDayPlayGameCount(1);
    UserQuestMrg mgr;
    EXPECT_EQ(mgr.getTodayQuest()->getQuest()->id, 12);
    EXPECT_EQ(mgr.getTodayQuest()->getProgress(), 1);
    EXPECT_EQ(mgr.getTodayQuest()->getState(), 1);

    UserData::saveToDayPlayGameCount(3);
    mgr.updateToDayQuest();
    EXPECT_EQ(mgr.getTodayQuest()->getState(), 2);
    EXPECT_TRUE(mgr.getTodayQuest()->claim());
    EXPECT_EQ(UserData::getUserQuestState(), 3);
    EXPECT_EQ(UserData::getRedBag(), 50);
    EXPECT_FALSE(mgr.getTodayQuest()->claim());

    // Claimed stays claimed however far the counter goes, also after a restart.
    UserData::saveToDayPlayGameCount(30);
    UserQuestMrg again;
    EXPECT_EQ(again.getTodayQuest()->getState(), 3);
}

TEST_F(UserQuestTest, RedPacketsCollectedTodayReachTheTargetAtTheNextUpdate) {
    UserQuestMrg mgr;
    UserData::saveToDayRedBagCount(480);
    mgr.updateToDayQuest();
    EXPECT_EQ(mgr.getTodayQuest()->getState(), 1);
    Role::getInstance()->setRedBag(30);
    Role::getInstance()->saveDatas();
    mgr.updateToDayQuest();
    EXPECT_EQ(mgr.getTodayQuest()->getProgress(), 510);
    EXPECT_EQ(mgr.getTodayQuest()->getState(), 2);
}

TEST_F(UserQuestTest, ATargetOfZeroIsDoneAtOnce) {
    UserData::saveToDayUserQuestDate("20261224");
    UserData::saveToDayUserQuestId(40);
    UserQuestMrg mgr;
    EXPECT_EQ(mgr.getTodayQuest()->getState(), 2);
}

// Two runs bring the quest to its target; it is claimed once; the next day starts afresh,
// whether the game was started again or stayed open past midnight.
TEST_F(UserQuestTest, AQuestOverTwoRunsIsClaimedOnceAndStartsAgainTheNextDay) {
    for (bool stayedOpen : {false, true}) {
        SCOPED_TRACE(stayedOpen ? "stayed open" : "started again");
        UserData::saveToDayUserQuestDate("");
        UserData::saveLatestDate("");
        ld::Clock::setDate({2026, 12, 24});
        UserData::saveRedBag(0);
        auto mgr = std::make_unique<UserQuestMrg>();
        runWithRedPackets(300);
        mgr->updateToDayQuest();
        EXPECT_EQ(mgr->getTodayQuest()->getProgress(), 300);
        EXPECT_EQ(mgr->getTodayQuest()->getState(), 1);
        EXPECT_FALSE(mgr->getTodayQuest()->claim());
        runWithRedPackets(250);
        mgr->updateToDayQuest();
        EXPECT_EQ(mgr->getTodayQuest()->getState(), 2);

        EXPECT_TRUE(mgr->getTodayQuest()->claim());
        EXPECT_EQ(UserData::getRedBag(), 300 + 250 + 50);
        EXPECT_FALSE(mgr->getTodayQuest()->claim());
        mgr->updateToDayQuest();
        EXPECT_FALSE(mgr->getTodayQuest()->claim());
        EXPECT_EQ(UserData::getRedBag(), 600);
        EXPECT_EQ(UserData::getUserQuestState(), 3);

        ld::Clock::setDate({2026, 12, 25});
        if (stayedOpen) {
            mgr->updateToDayQuest();
        } else {
            mgr = std::make_unique<UserQuestMrg>();
        }
        EXPECT_EQ(UserData::getToDayUserQuestDate(), "20261225");
        EXPECT_EQ(mgr->getTodayQuest()->getProgress(), 0);
        EXPECT_EQ(mgr->getTodayQuest()->getState(), 1);
        EXPECT_EQ(UserData::getToDayRedBagCount(), 0);
        runWithRedPackets(500);
        mgr->updateToDayQuest();
        EXPECT_TRUE(mgr->getTodayQuest()->claim());
        EXPECT_EQ(UserData::getRedBag(), 600 + 500 + 50);
    }
}

// Switching the date back and forth starts no day again: the counters stay and a claimed
// quest stays claimed until a date after the latest one seen.
TEST_F(UserQuestTest, ADateSetBackStartsNoNewDay) {
    UserData::saveRedBag(0);
    auto mgr = std::make_unique<UserQuestMrg>();
    runWithRedPackets(600);
    mgr->updateToDayQuest();
    ASSERT_TRUE(mgr->getTodayQuest()->claim());
    for (bool stayedOpen : {true, false}) {
        SCOPED_TRACE(stayedOpen ? "stayed open" : "started again");
        for (int day : {23, 1, 24}) {
            ld::Clock::setDate({2026, 12, day});
            if (stayedOpen) {
                mgr->updateToDayQuest();
            } else {
                mgr = std::make_unique<UserQuestMrg>();
            }
            EXPECT_EQ(UserData::getToDayUserQuestDate(), "20261224") << day;
            EXPECT_EQ(UserData::getToDayRedBagCount(), 650) << day;
            EXPECT_EQ(mgr->getTodayQuest()->getState(), 3) << day;
            EXPECT_FALSE(mgr->getTodayQuest()->claim()) << day;
        }
    }
    EXPECT_EQ(UserData::getRedBag(), 650);
    ld::Clock::setDate({2026, 12, 25});
    mgr->updateToDayQuest();
    EXPECT_EQ(mgr->getTodayQuest()->getState(), 1);
    EXPECT_EQ(UserData::getToDayRedBagCount(), 0);
}

TEST_F(UserQuestTest, AScoreQuestReadsTodaysBestScore) {
    UserData::saveToDayUserQuestDate("20261224");
    UserData::saveToDayUserQuestId(50);
    Role::getInstance()->setScore(5000);  // a run's score is no day's best
    UserQuestMrg mgr;
    EXPECT_EQ(mgr.getTodayQuest()->getProgress(), 0);

    UserData::saveToDayBestScore(600);
    UserData::saveToDayBestScore(400);  // a lower score leaves the best
    mgr.updateToDayQuest();
    EXPECT_EQ(mgr.getTodayQuest()->getProgress(), 600);
    EXPECT_EQ(mgr.getTodayQuest()->getState(), 1);
    UserData::saveToDayBestScore(1000);
    mgr.updateToDayQuest();
    EXPECT_EQ(mgr.getTodayQuest()->getState(), 2);
}

// An id without a row (0 after a reset cut short, an edited save, a table that changed)
// gives the day's quest, with no error box.
TEST_F(UserQuestTest, AStoredQuestWithoutARowFallsBackToTheDaysQuest) {
    for (int storedId : {0, -4, 77}) {
        SCOPED_TRACE(storedId);
        ld::test::LogCapture log;
        UserData::saveToDayUserQuestDate("20261224");
        UserData::saveToDayUserQuestId(storedId);
        UserData::saveUserQuestState(3);
        UserQuestMrg mgr;
        ASSERT_NE(mgr.getTodayQuest()->getQuest(), nullptr);
        EXPECT_EQ(mgr.getTodayQuest()->getQuest()->id, 33);
        EXPECT_EQ(UserData::getToDayUserQuestId(), 33);
        EXPECT_EQ(mgr.getTodayQuest()->getState(), 3);  // claimed today stays claimed
        EXPECT_TRUE(ld::MessageBox::recorded().empty());
        EXPECT_EQ(log.count("config/quest.plist has no quest"), 1u);
    }
}

TEST_F(UserQuestTest, WithoutTheDaysQuestInTheTableThereIsNoQuestAndNoCrash) {
    installQuests(false);
    ld::test::LogCapture log;
    UserQuestMrg mgr;
    ASSERT_NE(mgr.getTodayQuest(), nullptr);
    EXPECT_EQ(mgr.getTodayQuest()->getQuest(), nullptr);
    UserData::saveToDayRedBagCount(9999);
    mgr.updateToDayQuest();
    EXPECT_FALSE(mgr.getTodayQuest()->claim());
    EXPECT_EQ(UserData::getRedBag(), 0);
    EXPECT_EQ(log.count("config/quest.plist has no quest 33"), 1u);
    EXPECT_TRUE(ld::MessageBox::recorded().empty());
}

}  // namespace
