#include "data/Role.h"

#include <gtest/gtest.h>

#include <climits>
#include <functional>

#include "data/GameData.h"
#include "data/PayHandler.h"
#include "data/StdProviders.h"
#include "data/TimeStamp.h"
#include "data/UserData.h"
#include "platform/core/Clock.h"
#include "platform/scene/Director.h"
#include "platform/store/KeyValueStore.h"
#include "support/GameEventRecorder.h"
#include "support/StoreFixture.h"

namespace {

using ld::test::GameEventRecorder;

class RoleTest : public ld::test::StoreFixture {
protected:
    void SetUp() override {
        StoreFixture::SetUp();
        ld::Director::getInstance()->reset();
        ld::Clock::useVirtual(1'420'000'000'000);
        Role::destroyInstance();
        role = Role::getInstance();
        events = std::make_unique<GameEventRecorder>();
    }
    void TearDown() override {
        events.reset();
        Role::destroyInstance();
        ld::Director::getInstance()->reset();
        ld::Clock::useSystem();
        StoreFixture::TearDown();
    }

    Role* role = nullptr;
    std::unique_ptr<GameEventRecorder> events;
};

TEST_F(RoleTest, AdvancedBulletsAddUpUntilUnlimited) {
    UserData::saveBulletCount(50);
    role->buyItem(1, 25);
    EXPECT_EQ(UserData::getBulletCount(), 75);
    role->buyItem(1, -1);
    EXPECT_EQ(UserData::getBulletCount(), -1);
    EXPECT_TRUE(UserData::getIsInfiniteBullet());
    role->buyItem(1, 200);
    EXPECT_EQ(UserData::getBulletCount(), -1);
}

TEST_F(RoleTest, AwardKindsChangeWhatTheyNameAndPostTheirEvents) {
    UserData::saveRoleTiLi(40);
    role->buyItem(2, 3);
    role->buyItem(3, 1);
    role->buyItem(4, 120);
    role->buyItem(8, 1);
    role->buyItem(9, 1);
    role->buyItem(10, 1);
    role->buyItem(12, 30);
    for (int ignored : {0, 5, 6, 7, 13, -1}) {
        role->buyItem(ignored, 1000);
    }
    EXPECT_EQ(UserData::getDaoDanCount(), 3);
    EXPECT_TRUE(role->boughtMagnet());
    EXPECT_TRUE(role->boughtShield());
    EXPECT_EQ(role->getRedBagAddition(), 1);
    EXPECT_EQ(UserData::getRedBag(), 120);
    EXPECT_EQ(UserData::getToDayRedBagCount(), 120);
    EXPECT_TRUE(UserData::getRoleId(2));
    EXPECT_FALSE(UserData::getRoleId(3));
    EXPECT_EQ(UserData::getRoleTiLi(), 50);
    EXPECT_EQ(events->posted, (std::vector<GameEventRecorder::Posted>{
                                  GameEventRecorder::plain("GameEvent_ChangeRedBagCount"),
                                  GameEventRecorder::plain("GameEvent_ChangeTiLiCount")}));
}

TEST_F(RoleTest, PayingWithRedPacketsNeverGoesBelowZero) {
    UserData::saveRedBag(1999);
    EXPECT_FALSE(role->payMoney(1, 2000));
    EXPECT_EQ(UserData::getRedBag(), 1999);
    EXPECT_TRUE(events->posted.empty());

    UserData::saveRedBag(2000);
    EXPECT_TRUE(role->payMoney(1, 2000));
    EXPECT_EQ(UserData::getRedBag(), 0);
    EXPECT_EQ(events->posted.size(), 1u);

    EXPECT_TRUE(role->payMoney(2, 5000));
    EXPECT_EQ(UserData::getRedBag(), 0);
    EXPECT_FALSE(role->payMoney(3, 1));
    EXPECT_FALSE(role->payMoney(0, 0));
}

TEST_F(RoleTest, StaminaLeavingTheMaximumStartsTheRefillClock) {
    UserData::saveRoleTiLi(50);
    EXPECT_TRUE(role->useTiLi(10));
    EXPECT_EQ(UserData::getRoleTiLi(), 40);
    EXPECT_EQ(UserData::getRoleTiLiCountDownHi(), 330);
    EXPECT_EQ(static_cast<uint32_t>(UserData::getRoleTiLiCountDownLo()), 2'660'792'320u);

    UserData::saveRoleTiLiCountDownHi(0);
    UserData::saveRoleTiLiCountDownLo(0);
    UserData::saveRoleTiLi(9);
    EXPECT_FALSE(role->useTiLi(10));
    EXPECT_EQ(UserData::getRoleTiLi(), 9);
    EXPECT_EQ(UserData::getRoleTiLiCountDownHi(), 0);
    EXPECT_EQ(UserData::getRoleTiLiCountDownLo(), 0);
}

TEST_F(RoleTest, RunCountersStartFromTheStoreAndGoBackToIt) {
    UserData::saveBulletCount(30);
    UserData::saveDaoDanCount(4);
    UserData::saveRedBag(100);
    UserData::saveToDayDistanceCount(50);
    role->setScore(99);
    role->initGameData();
    EXPECT_EQ(role->getBullet(), 30);
    EXPECT_EQ(role->getDaoDan(), 4);
    EXPECT_EQ(role->getScore(), 0);

    role->setRedBag(10);
    EXPECT_EQ(role->getRedBag(), 10);
    role->buyItem(9, 1);
    role->setRedBag(10);
    EXPECT_EQ(role->getRedBag(), 30);
    role->bullet = 12;
    role->daoDan = 1;
    role->setDistance(700);
    role->saveDatas();
    EXPECT_EQ(UserData::getBulletCount(), 12);
    EXPECT_EQ(UserData::getDaoDanCount(), 1);
    EXPECT_EQ(UserData::getRedBag(), 130);
    EXPECT_EQ(UserData::getToDayRedBagCount(), 30);
    EXPECT_EQ(UserData::getToDayDistanceCount(), 750);
}

TEST_F(RoleTest, OneRunPurchasesAreUsedOnce) {
    role->buyItem(3, 1);
    EXPECT_TRUE(role->useMagnet());
    EXPECT_FALSE(role->useMagnet());
    role->setRole3Resurgence();
    EXPECT_TRUE(role->useRole3AllClear());
    EXPECT_TRUE(role->useRole3Resurgence());
    EXPECT_FALSE(role->useRole3Resurgence());
    role->buyItem(8, 1);
    EXPECT_TRUE(role->useShield());
    role->initBuyData();
    EXPECT_FALSE(role->useShield());
    EXPECT_FALSE(role->useMagnet());
}

// Paid for and not used yet: kept through the menus' resets and a new process, until the
// run uses it.
TEST_F(RoleTest, OneRunPurchasesOutliveTheResetsAndTheProcessUntilUsed) {
    role->buyItem(3, 1);
    role->buyItem(8, 1);
    role->buyItem(9, 1);
    Role::destroyInstance();
    ld::KeyValueStore::closeInstance();
    role = Role::getInstance();
    role->initGameData();
    role->initBuyData();
    role->initGameLevel();
    EXPECT_TRUE(role->boughtMagnet());
    EXPECT_TRUE(role->boughtShield());
    EXPECT_EQ(role->getRedBagAddition(), 1);

    EXPECT_TRUE(role->useMagnet());
    EXPECT_TRUE(role->useShield());
    role->saveDatas();  // the end of the run that had the double red packets
    role->initBuyData();
    EXPECT_FALSE(role->boughtMagnet());
    EXPECT_FALSE(role->boughtShield());
    EXPECT_EQ(role->getRedBagAddition(), 0);
}

TEST_F(RoleTest, APriceCheckedIsThePriceThatPaysAndARefundGivesItBack) {
    UserData::saveRedBag(300);
    const struct {
        int type, amount;
        bool payable;
    } prices[] = {{1, 300, true}, {1, 301, false}, {2, 5000, true}, {3, 1, false}, {0, 0, false}};
    for (const auto& p : prices) {
        EXPECT_EQ(role->economy().canPay(p.type, p.amount), p.payable) << p.type << " " << p.amount;
    }
    events->posted.clear();
    role->economy().refundMoney(1, 200);
    role->economy().refundMoney(2, 999);  // nothing was taken for a free item
    EXPECT_EQ(UserData::getRedBag(), 500);
    EXPECT_EQ(UserData::getToDayRedBagCount(), 0);  // a refund is not red packets earned
    EXPECT_EQ(events->posted, (std::vector<GameEventRecorder::Posted>{
                                  GameEventRecorder::plain("GameEvent_ChangeRedBagCount")}));
}

TEST_F(RoleTest, RoleLevelIsStoredPerRole) {
    role->setRoleId(2);
    role->setRoleLevel(37);
    role->setRoleId(1);
    EXPECT_EQ(role->getRoleLevel(), 1);
    role->setRoleId(2);
    EXPECT_EQ(role->getRoleLevel(), 37);
    EXPECT_EQ(UserData::getRoleLevel(2), 37);
}

constexpr int64_t kNow = 1'420'000'000'000;
constexpr int64_t kMinute = 60'000;

int64_t storedClock() {
    return TimeStamp::makeLonglong(UserData::getRoleTiLiCountDownLo(),
                                   UserData::getRoleTiLiCountDownHi());
}

void storeClock(int64_t millis) {
    UserData::saveRoleTiLiCountDownLo(TimeStamp::loInt(millis));
    UserData::saveRoleTiLiCountDownHi(TimeStamp::hiInt(millis));
}

TEST_F(RoleTest, CatchingUpCreditsWholeIntervalsAndKeepsThePartGone) {
    struct Case {
        const char* what;
        int stamina;
        int64_t clock;  // the stored refill clock
        int staminaAfter;
        int64_t clockAfter;
        int secondsLeft;  // -1: full, no countdown
    } cases[] = {
        {"no time gone", 20, kNow, 20, kNow, 300},
        {"4 min 59 s", 20, kNow - 299'000, 20, kNow - 299'000, 1},
        {"5 min", 20, kNow - 5 * kMinute, 21, kNow, 300},
        {"17 min: three points, the clock 15 min on", 20, kNow - 17 * kMinute, 23,
         kNow - 2 * kMinute, 180},
        {"4 h from 10 reaches the cap", 10, kNow - 240 * kMinute, 50, kNow - 240 * kMinute, -1},
        {"2 h from 45 stops at 50", 45, kNow - 120 * kMinute, 50, kNow - 120 * kMinute, -1},
        {"already full, any clock", 50, 0, 50, 0, -1},
        {"first start: nothing, clock at the epoch", 0, 0, 50, 0, -1},
        {"a clock 10 min ahead keeps the stamina", 30, kNow + 10 * kMinute, 30, kNow, 300},
        {"a damaged clock far back", 7, INT64_MIN + 5, 50, INT64_MIN + 5, -1},
    };
    for (const Case& c : cases) {
        UserData::saveRoleTiLi(c.stamina);
        storeClock(c.clock);
        EXPECT_EQ(role->economy().catchUpTiLi(), c.secondsLeft) << c.what;
        EXPECT_EQ(UserData::getRoleTiLi(), c.staminaAfter) << c.what;
        EXPECT_EQ(storedClock(), c.clockAfter) << c.what;
    }
}

TEST_F(RoleTest, AnIntervalRunningOutGivesOnePointUpToTheCap) {
    const struct {
        int stamina;
        bool goesOn;
        int after;
    } cases[] = {{30, true, 31}, {48, true, 49}, {49, false, 50}, {50, false, 50}};
    for (const auto& c : cases) {
        UserData::saveRoleTiLi(c.stamina);
        storeClock(kNow - 42 * kMinute);
        EXPECT_EQ(role->economy().gainTiLiPoint(), c.goesOn) << c.stamina;
        EXPECT_EQ(UserData::getRoleTiLi(), c.after) << c.stamina;
        // A new interval counts from now; a full bar leaves the clock alone.
        EXPECT_EQ(storedClock(), c.goesOn ? kNow : kNow - 42 * kMinute) << c.stamina;
    }
}

// Set a day back and forward again, the clock credits only the time really gone; while it is
// behind, nothing is credited and the refill clock stays where it was.
TEST_F(RoleTest, AClockSetBackCreditsNothingAndResetsNothing) {
    UserData::saveRoleTiLi(UserData::kMaxTiLi);
    ASSERT_TRUE(role->useTiLi(UserData::kMaxTiLi));
    ld::Clock::useVirtual(kNow - 24 * 60 * kMinute);
    EXPECT_EQ(role->economy().catchUpTiLi(), 300);
    EXPECT_TRUE(role->economy().gainTiLiPoint());
    EXPECT_EQ(UserData::getRoleTiLi(), 0);
    EXPECT_EQ(storedClock(), kNow);

    ld::Clock::useVirtual(kNow + 5 * kMinute + 1000);
    EXPECT_EQ(role->economy().catchUpTiLi(), 299);
    EXPECT_EQ(UserData::getRoleTiLi(), 1);
    EXPECT_EQ(storedClock(), kNow + 5 * kMinute);
}

// Near the top of the int range a stored counter stops there instead of turning negative.
TEST_F(RoleTest, StoredCountersStopAtTheirMaximum) {
    constexpr int kMax = INT_MAX;
    const struct {
        const char* what;
        std::function<void()> add;
        std::function<int()> read;
    } cases[] = {
        {"an 8888 bundle on 2,147,483,000 red packets",
         [] {
             UserData::saveRedBag(2'147'483'000);
             PayHandler::getInstange()->Pay(3);
         },
         UserData::getRedBag},
        {"today's red packets",
         [] {
             UserData::saveToDayRedBagCount(2'147'483'000);
             PayHandler::getInstange()->Pay(3);
         },
         UserData::getToDayRedBagCount},
        {"a run's red packets, doubled",
         [this] {
             UserData::saveRedBag(kMax - 3);
             role->initGameData();
             role->buyItem(9, 1);
             role->setRedBag(kMax / 2 + 1);
             role->saveDatas();
         },
         UserData::getRedBag},
        {"today's distance",
         [this] {
             UserData::saveToDayDistanceCount(kMax - 1);
             role->initGameData();
             role->setDistance(100);
             role->saveDatas();
         },
         UserData::getToDayDistanceCount},
        {"a refund",
         [this] {
             UserData::saveRedBag(kMax - 1);
             role->economy().refundMoney(1, 200);
         },
         UserData::getRedBag},
        {"advanced bullets",
         [this] {
             UserData::saveBulletCount(kMax - 5);
             role->buyItem(1, 100);
         },
         UserData::getBulletCount},
        {"firecrackers",
         [this] {
             UserData::saveDaoDanCount(kMax - 1);
             role->buyItem(2, 5);
         },
         UserData::getDaoDanCount},
    };
    for (const auto& c : cases) {
        c.add();
        EXPECT_EQ(c.read(), kMax) << c.what;
    }
    EXPECT_EQ(UserData::addCounter(INT_MIN + 1, -5), INT_MIN);
}

TEST_F(RoleTest, TheRunGetsTheBonusesOfThePlayedRolesLevel) {
    StdRoleLevelProvider::Records rows;
    for (int id = 1; id <= 3; ++id) {
        auto row = std::make_unique<StdRoleLevel>();
        row->id = id;
        row->redBagAdd = 10 * id;
        row->sprintTimeAdd = 5 * id;
        row->scoreAdd = 20 * id;
        rows.push_back(std::move(row));
    }
    GameData::install(GameData::pStdRoleLevelProvider,
                      std::make_unique<StdRoleLevelProvider>(std::move(rows)));
    UserData::saveRoleLevel(1, 3);
    UserData::saveRoleLevel(2, 2);
    role->setRoleId(2);
    role->loadRoleBonus();
    EXPECT_FLOAT_EQ(role->getRedBagBonus(), 0.2f);
    EXPECT_FLOAT_EQ(role->getSprintTimeBonus(), 0.1f);
    EXPECT_FLOAT_EQ(role->getScoreBonus(), 0.4f);
    EXPECT_EQ(role->cachedRoleLevel(), 2);

    // A level the table does not have lends nothing.
    UserData::saveRoleLevel(2, 50);
    role->loadRoleBonus();
    EXPECT_FLOAT_EQ(role->getRedBagBonus(), 0);
    EXPECT_FLOAT_EQ(role->getScoreBonus(), 0);
    GameData::install<StdRoleLevelProvider>(GameData::pStdRoleLevelProvider, nullptr);
    role->setRoleId(1);
    role->loadRoleBonus();
    EXPECT_FLOAT_EQ(role->getSprintTimeBonus(), 0);
}

}  // namespace
