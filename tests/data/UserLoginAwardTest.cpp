#include "data/UserLoginAward.h"

#include <gtest/gtest.h>

#include "data/GameData.h"
#include "data/Role.h"
#include "data/StdProviders.h"
#include "data/UserData.h"
#include "platform/core/Clock.h"
#include "platform/scene/Director.h"
#include "support/StoreFixture.h"

namespace {

class UserLoginAwardTest : public ld::test::StoreFixture {
protected:
    void SetUp() override {
        StoreFixture::SetUp();
        ld::Director::getInstance()->reset();
        ld::Clock::useVirtual(0);
        Role::destroyInstance();
        StdloginAwardProvider::Records rows;
        for (int id = 1; id <= 7; ++id) {
            auto d = std::make_unique<StdloginAward>();
            d->id = id;
            d->awardType1 = 4;  // red packets
            d->awardCount1 = 100 * id;
            d->awardType2 = 2;  // firecrackers
            d->awardCount2 = 1;
            d->consumeType = (id == 2 || id == 5) ? 2 : 0;
            rows.push_back(std::move(d));
        }
        GameData::install(GameData::pStdloginAwardProvider,
                          std::make_unique<StdloginAwardProvider>(std::move(rows)));
    }
    void TearDown() override {
        GameData::clear();
        Role::destroyInstance();
        ld::Clock::useSystem();
        StoreFixture::TearDown();
    }

    static void onDay(int day) { ld::Clock::setDate({2027, 1, day}); }
};

TEST_F(UserLoginAwardTest, TheFirstStartUnlocksDayOneOnly) {
    onDay(5);
    UserLoginAwardMgr mgr;
    EXPECT_TRUE(mgr.mayAward);
    EXPECT_EQ(UserData::getLoginAwardProgress(1), 1);
    EXPECT_EQ(UserData::getLoginAwardDate(1), "20270105");
    EXPECT_EQ(UserData::getLoginAwardProgress(2), 0);
    // A second check the same day unlocks nothing new.
    mgr.setTodayMayAward();
    EXPECT_EQ(UserData::getLoginAwardProgress(2), 0);
    EXPECT_TRUE(mgr.mayAward);
}

TEST_F(UserLoginAwardTest, OneDayUnlocksPerCalendarDayEvenWhenUnclaimed) {
    onDay(5);
    UserLoginAwardMgr mgr;
    onDay(6);
    mgr.setTodayMayAward();
    EXPECT_EQ(UserData::getLoginAwardProgress(2), 1);
    EXPECT_EQ(UserData::getLoginAwardProgress(3), 0);
    // A later start the same day sees both days and unlocks no third.
    UserLoginAwardMgr restarted;
    EXPECT_EQ(UserData::getLoginAwardProgress(3), 0);
    EXPECT_TRUE(restarted.mayAward);
}

TEST_F(UserLoginAwardTest, ClaimsGoInOrderAndFreeDaysGrantTheirAwards) {
    onDay(5);
    UserLoginAwardMgr mgr;
    onDay(6);
    mgr.setTodayMayAward();
    onDay(7);
    mgr.setTodayMayAward();
    ASSERT_EQ(UserData::getLoginAwardProgress(3), 1);

    EXPECT_FALSE(mgr.claimFreeDay(3));  // day 1 still waits
    EXPECT_TRUE(mgr.claimFreeDay(1));
    EXPECT_EQ(UserData::getLoginAwardProgress(1), 2);
    EXPECT_EQ(UserData::getRedBag(), 100);
    EXPECT_EQ(UserData::getDaoDanCount(), 1);
    EXPECT_FALSE(mgr.claimFreeDay(1));
    // Day 2 is a bundle day: not claimable for free, and it blocks day 3.
    EXPECT_FALSE(mgr.claimFreeDay(2));
    EXPECT_FALSE(mgr.claimFreeDay(3));
    mgr.grantDay(*mgr.getUserLoginAwardById(2));
    EXPECT_TRUE(mgr.claimFreeDay(3));
    EXPECT_EQ(UserData::getRedBag(), 600);
    // The unlock date stays when a day is claimed.
    EXPECT_EQ(UserData::getLoginAwardDate(1), "20270105");
}

TEST_F(UserLoginAwardTest, TheSeriesEndsAfterSevenDays) {
    onDay(1);
    UserLoginAwardMgr mgr;
    for (int day = 2; day <= 7; ++day) {
        onDay(day);
        mgr.setTodayMayAward();
    }
    EXPECT_TRUE(UserData::getLoginAwardComplete());
    onDay(8);
    mgr.setTodayMayAward();
    EXPECT_FALSE(UserData::getLoginAwardComplete());
    EXPECT_TRUE(mgr.mayAward);
    for (int day = 1; day <= 7; ++day) {
        mgr.grantDay(*mgr.getUserLoginAwardById(day));
    }
    mgr.setTodayMayAward();
    EXPECT_FALSE(mgr.mayAward);
}

// One week of logins with a day missed between: each day unlocks on its own calendar day
// and is claimed once, free or through its bundle.
TEST_F(UserLoginAwardTest, SevenLoginDaysAreClaimedInOrderEachOnce) {
    const int calendar[7] = {1, 2, 4, 5, 6, 7, 8};  // the 3rd is missed
    UserLoginAwardMgr* mgr = nullptr;
    std::unique_ptr<UserLoginAwardMgr> owned;
    int expectedRedBag = 0;
    for (int day = 1; day <= 7; ++day) {
        SCOPED_TRACE(day);
        onDay(calendar[day - 1]);
        if (!mgr) {
            owned = std::make_unique<UserLoginAwardMgr>();
            mgr = owned.get();
        } else {
            mgr->setTodayMayAward();
        }
        ASSERT_EQ(UserData::getLoginAwardProgress(day), 1);
        if (day < 7) {
            EXPECT_EQ(UserData::getLoginAwardProgress(day + 1), 0);
        }
        int bundle = UserLoginAwardMgr::bundleForDay(day);
        if (bundle != 0) {
            EXPECT_FALSE(mgr->claimFreeDay(day));
            EXPECT_FALSE(mgr->claimBundleDay(day, bundle == 9 ? 10 : 9));
            EXPECT_TRUE(mgr->claimBundleDay(day, bundle));
            EXPECT_FALSE(mgr->claimBundleDay(day, bundle));
        } else {
            EXPECT_FALSE(mgr->claimBundleDay(day, 9));
            EXPECT_TRUE(mgr->claimFreeDay(day));
        }
        EXPECT_FALSE(mgr->claimFreeDay(day));
        EXPECT_FALSE(mgr->grantDay(*mgr->getUserLoginAwardById(day)));
        expectedRedBag += 100 * day;
        EXPECT_EQ(UserData::getRedBag(), expectedRedBag);
        EXPECT_EQ(UserData::getLoginAwardProgress(day), 2);
    }
    EXPECT_EQ(UserData::getDaoDanCount(), 7);
    EXPECT_EQ(UserData::getLoginAwardDate(3), "20270104");
    onDay(9);
    mgr->setTodayMayAward();
    EXPECT_FALSE(mgr->mayAward);
    EXPECT_FALSE(UserData::getLoginAwardComplete());
}

TEST_F(UserLoginAwardTest, ALockedDayIsNeverGranted) {
    onDay(5);
    UserLoginAwardMgr mgr;
    EXPECT_FALSE(mgr.grantDay(*mgr.getUserLoginAwardById(3)));
    EXPECT_FALSE(mgr.claimBundleDay(2, 9));
    EXPECT_EQ(UserData::getRedBag(), 0);
    EXPECT_EQ(UserData::getLoginAwardProgress(3), 0);
}

// A date set back is no new day: it unlocks nothing, and a day claimed stays claimed. The
// next day after the latest one seen unlocks as usual.
TEST_F(UserLoginAwardTest, ADateSetBackUnlocksNothing) {
    onDay(10);
    UserLoginAwardMgr mgr;
    EXPECT_TRUE(mgr.claimFreeDay(1));
    for (int day : {3, 9, 10}) {
        onDay(day);
        mgr.setTodayMayAward();
        UserLoginAwardMgr restarted;
        EXPECT_EQ(UserData::getLoginAwardProgress(2), 0) << day;
        EXPECT_FALSE(restarted.claimBundleDay(2, 9)) << day;
        EXPECT_FALSE(restarted.claimFreeDay(1)) << day;
    }
    EXPECT_EQ(UserData::getRedBag(), 100);

    onDay(11);
    UserLoginAwardMgr nextDay;
    EXPECT_EQ(UserData::getLoginAwardProgress(2), 1);
    EXPECT_EQ(UserData::getLoginAwardDate(2), "20270111");
    EXPECT_TRUE(nextDay.claimBundleDay(2, 9));
    EXPECT_EQ(UserData::getRedBag(), 300);
}

}  // namespace
