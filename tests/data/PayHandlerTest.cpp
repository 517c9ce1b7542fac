/*
 * Calls the purchase handler with bundle numbers, as if a payment had gone through, and checks
 * what follows in two places: the balances in UserData and the game events posted. The fixture
 * gives each test a fresh Role and a recorder that starts empty. The last tests leave the bundles
 * and follow level reports into Analytics, which takes reports only between a start with a
 * well-formed key and its end.
 */
#include "data/PayHandler.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

#include "data/Analytics.h"
#include "data/Role.h"
#include "data/UserData.h"
#include "platform/scene/Director.h"
#include "support/GameEventRecorder.h"
#include "support/StoreFixture.h"

namespace {

using ld::test::GameEventRecorder;
using Posted = GameEventRecorder::Posted;

class PayHandlerTest : public ld::test::StoreFixture {
protected:
    // Role is a singleton and would carry values over from the test before, so it is dropped once
    // the store is up. The recorder comes last and holds only what the test itself posts.
    void SetUp() override {
        StoreFixture::SetUp();
        ld::Director::getInstance()->reset();
        Role::destroyInstance();
        events = std::make_unique<GameEventRecorder>();
    }
    void TearDown() override {
        // Undone in reverse order: the recorder goes before the Director is reset and the store is
        // taken down.
        events.reset();
        Role::destroyInstance();
        ld::Director::getInstance()->reset();
        StoreFixture::TearDown();
    }

    // Fetched when the fixture is constructed, before SetUp, and not reset between tests.
    PayHandler* pay = PayHandler::getInstange();
    std::unique_ptr<GameEventRecorder> events;
};

// Both payments are worth 888 red packets, 100 bullets and 5 DaoDan, so the second one shows as
// doubled totals, such as 888 + 888 = 1776.
TEST_F(PayHandlerTest, NewcomerBundleGrantsOnceThenTheValueBundleTakesOver) {
    pay->Pay(1);
    EXPECT_EQ(UserData::getOverbalanceBagGetCount(), 1);
    EXPECT_EQ(UserData::getRedBag(), 888);
    EXPECT_EQ(UserData::getBulletCount(), 100);
    EXPECT_EQ(UserData::getDaoDanCount(), 5);
    pay->Pay(2);
    EXPECT_EQ(UserData::getRedBag(), 1776);
    EXPECT_EQ(UserData::getBulletCount(), 200);
    EXPECT_EQ(UserData::getDaoDanCount(), 10);
}

TEST_F(PayHandlerTest, EventBundlesPostTheirWindowOrBundleId) {
    // Paid in the order of the expected list. Ids 4, 6 and 15 share one event name and carry the
    // numbers 6, 8 and 7; ids 9 to 14 use the other name and carry their own id.
    for (int id : {4, 6, 15, 9, 10, 11, 12, 13, 14}) {
        pay->Pay(id);
    }
    const std::vector<Posted> expected = {
        GameEventRecorder::with("GameEvent_SystemGiftBagWinClock", 6, 1),
        GameEventRecorder::with("GameEvent_SystemGiftBagWinClock", 8, 1),
        GameEventRecorder::with("GameEvent_SystemGiftBagWinClock", 7, 1),
        GameEventRecorder::with("GameEvent_PayCallBackEvent", 9, 1),
        GameEventRecorder::with("GameEvent_PayCallBackEvent", 10, 1),
        GameEventRecorder::with("GameEvent_PayCallBackEvent", 11, 1),
        GameEventRecorder::with("GameEvent_PayCallBackEvent", 12, 1),
        GameEventRecorder::with("GameEvent_PayCallBackEvent", 13, 1),
        GameEventRecorder::with("GameEvent_PayCallBackEvent", 14, 1),
    };
    EXPECT_EQ(events->posted, expected);
    // These payments only announce themselves; Pay adds no red packets for them.
    EXPECT_EQ(UserData::getRedBag(), 0);
}

TEST_F(PayHandlerTest, StaminaRefillFillsToFiftyAndAlwaysTellsTheWindow) {
    UserData::saveRoleTiLi(12);
    pay->Pay(5);
    EXPECT_EQ(UserData::getRoleTiLi(), 50);
    EXPECT_EQ(events->posted,
              (std::vector<Posted>{GameEventRecorder::plain("GameEvent_ChangeTiLiCount"),
                                   GameEventRecorder::plain("GameEvent_TiLiFillEvent")}));
    // Cleared so that the second payment stands alone. The bar is already at 50, so the change
    // event is missing, yet the fill event still comes.
    events->posted.clear();
    pay->Pay(5);
    EXPECT_EQ(events->posted,
              (std::vector<Posted>{GameEventRecorder::plain("GameEvent_TiLiFillEvent")}));
}

TEST_F(PayHandlerTest, ResultsBundlesAndTheAllRolesBundle) {
    // A count of -1 marks unlimited bullets. Bundle 7 must leave the mark alone, since adding to
    // it would turn unlimited into an ordinary number.
    UserData::saveBulletCount(-1);
    pay->Pay(7);
    EXPECT_EQ(UserData::getDaoDanCount(), 10);
    EXPECT_EQ(UserData::getBulletCount(), -1);

    // Unlimited bullets are stored twice, as the count -1 and as a flag. Both are set back here so
    // that bundle 8 has to set both.
    UserData::saveBulletCount(3);
    UserData::saveInfiniteBullet(false);
    pay->Pay(8);
    for (int r = 1; r <= 3; ++r) {
        EXPECT_TRUE(UserData::getRoleId(r));
        EXPECT_EQ(UserData::getRoleLevel(r), 100);
    }
    EXPECT_EQ(UserData::getBulletCount(), -1);
    EXPECT_TRUE(UserData::getIsInfiniteBullet());

    // The total is exact, so red packets added by bundle 7 or 8 would show here as well.
    pay->Pay(3);
    EXPECT_EQ(UserData::getRedBag(), 8888);
}

TEST_F(PayHandlerTest, UnknownBundlesDoNothing) {
    // 0 and 16 lie just outside the ids 1 to 15 that the other tests pay for.
    pay->Pay(0);
    pay->Pay(16);
    pay->Pay(-3);
    EXPECT_TRUE(events->posted.empty());
    EXPECT_EQ(UserData::getRedBag(), 0);
    EXPECT_EQ(UserData::getOverbalanceBagGetCount(), 0);
}

TEST_F(PayHandlerTest, LevelReportsReachTheAnalyticsFile) {
    // The key has 24 hexadecimal digits, the form that Analytics accepts.
    Analytics::start("0123456789abcdef01234567", "100");
    pay->startLevel("第3关");
    pay->failLevel("第3关");
    pay->finishLevel("奖励关卡");
    Analytics::end();
    // A report after the end is discarded, which is why four calls leave three lines.
    pay->startLevel("dropped after end");

    std::ifstream in(saveDir.path() / "analytics.jsonl");
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) {
        lines.push_back(line);
    }
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_NE(lines[0].find("\"kind\":\"levelStart\",\"level\":\"第3关\""), std::string::npos);
    EXPECT_NE(lines[0].find("\"appKey\":\"0123456789abcdef01234567\""), std::string::npos);
    EXPECT_NE(lines[1].find("levelFail"), std::string::npos);
    EXPECT_NE(lines[2].find("\"level\":\"奖励关卡\""), std::string::npos);
}

TEST_F(PayHandlerTest, TheKeyComesFromTheEnvironmentElseTheShippedSetting) {
    // Removed first, so that a value set in the surrounding environment cannot hide the shipped
    // setting.
    unsetenv("LANTERN_DASH_ANALYTICS_KEY");
    std::string shipped = Analytics::configuredKey();
    Analytics::start(shipped, "100");
    EXPECT_TRUE(Analytics::isStarted()) << "shipped key: " << shipped;
    // The space in front and the newline behind show that the value is trimmed before it is used.
    setenv("LANTERN_DASH_ANALYTICS_KEY", " abcdefabcdefabcdefabcdef\n", 1);
    EXPECT_EQ(Analytics::configuredKey(), "abcdefabcdefabcdefabcdef");
    // The environment belongs to the whole process, so the value would reach later tests.
    unsetenv("LANTERN_DASH_ANALYTICS_KEY");
    Analytics::end();
}

TEST_F(PayHandlerTest, AMalformedKeyStartsNothing) {
    std::vector<Analytics::Report> got;
    // The previous sink is kept and put back at the end, because this one refers to a local vector
    // that is gone after the test.
    auto previous = Analytics::setSink([&](const Analytics::Report& r) { got.push_back(r); });
    // One key is a digit short at 23; another has 24 characters but ends in g, which is no
    // hexadecimal digit.
    for (const char* key : {"", "0123456789abcdef0123456", "0123456789abcdef0123456g"}) {
        Analytics::start(key, "100");
        EXPECT_FALSE(Analytics::isStarted()) << key;
        pay->startLevel("第1关");
    }
    EXPECT_TRUE(got.empty());
    Analytics::setSink(previous);
}

}  // namespace
