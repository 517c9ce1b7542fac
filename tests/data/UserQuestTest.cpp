#include "data/UserQuest.h"

#include <gtest/gtest.h>

#include "data/GameData.h"
#include "data/Role.h"
#include "data/StdProviders.h"
#include "data/UserData.h"
#include "platform/core/Clock.h"
#include "platform/scene/Director.h"
#include "support/StoreFixture.h"

namespace {

class UserQuestTest : public ld::test::StoreFixture {
protected:
    void SetUp() override {
        StoreFixture::SetUp();
        ld::Director::getInstance()->reset();
        ld::Clock::useVirtual(0);
        ld::Clock::setDate({2026, 12, 24});
        Role::destroyInstance();
        StdQuestProvider::Records rows;
        auto add = [&](int id, int kind, int target) {
            auto q = std::make_unique<StdQuest>();
            *q = StdQuest{id, kind, target, 4, 50, "q"};
            rows.push_back(std::move(q));
        };
        add(12, 1, 3);
        add(33, 7, 500);
        add(40, 9, 0);
        GameData::install(GameData::pStdQuestProvider,
                          std::make_unique<StdQuestProvider>(std::move(rows)));
    }
    void TearDown() override {
        GameData::clear();
        Role::destroyInstance();
        ld::Clock::useSystem();
        StoreFixture::TearDown();
    }
};

TEST_F(UserQuestTest, ANewDayPicksQuest33AndResetsAllButTheDoubleRedPacketCount) {
    UserData::saveToDayUserQuestDate("20261223");
    UserData::saveToDayUserQuestId(12);
    UserData::saveUserQuestState(3);
    UserData::saveToDayBuyRedBagDoubleCount(2);
    UserData::saveToDayRedBagCount(900);
    UserData::saveToDayPlayGameCount(4);
    UserData::saveToDayDistanceCount(77);

    UserQuestMrg mgr;
    ASSERT_NE(mgr.getTodayQuest()->getQuest(), nullptr);
    EXPECT_EQ(mgr.getTodayQuest()->getQuest()->id, 33);
    EXPECT_EQ(UserData::getToDayUserQuestDate(), "20261224");
    EXPECT_EQ(UserData::getToDayUserQuestId(), 33);
    EXPECT_EQ(UserData::getToDayBuyRedBagDoubleCount(), 2);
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
    Role::getInstance()->redBag = 30;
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

}  // namespace
