// Every flow that charges or claims and then grants, run in a child process that dies just
// before its Nth commit, for every N: the save must hold the flow's state before or after it,
// never a charge without its grant, and a claim must not grant again when done once more.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>
#include <string>
#include <vector>

#include "data/GameData.h"
#include "data/PayHandler.h"
#include "data/Role.h"
#include "data/StdProviders.h"
#include "data/UserData.h"
#include "data/UserLoginAward.h"
#include "data/UserQuest.h"
#include "platform/core/Clock.h"
#include "platform/scene/Director.h"
#include "platform/store/KeyValueStore.h"
#include "support/StoreFixture.h"

namespace {

constexpr int kKilled = 77;
int g_commitsLeft = 0;

void dieAtTheChosenCommit() {
    if (--g_commitsLeft == 0) {
        _exit(kKilled);
    }
}

struct Flow {
    const char* name;
    std::function<void()> seed;
    std::function<void()> run;
    // The values the flow charges and grants, read back from the store.
    std::function<std::vector<int>()> state;
    std::vector<int> before;
    std::vector<int> after;
    // A claim: doing it again after it went through must change nothing.
    bool once;
};

class InterruptedGrantsTest : public ld::test::StoreFixture {
protected:
    void SetUp() override {
        StoreFixture::SetUp();
        ld::Director::getInstance()->reset();
        ld::Clock::useVirtual(1'800'000'000'000);
        ld::Clock::setDate({2027, 1, 3});
        Role::destroyInstance();
        StdQuestProvider::Records quests;
        quests.push_back(std::make_unique<StdQuest>(StdQuest{33, 7, 500, 4, 50, "q"}));
        GameData::install(GameData::pStdQuestProvider,
                          std::make_unique<StdQuestProvider>(std::move(quests)));
        StdloginAwardProvider::Records days;
        auto day = std::make_unique<StdloginAward>();
        *day = StdloginAward{1, 4, 100, 1, 10, 2, 1, 0, 0, 0, "d"};
        days.push_back(std::move(day));
        GameData::install(GameData::pStdloginAwardProvider,
                          std::make_unique<StdloginAwardProvider>(std::move(days)));
    }
    void TearDown() override {
        ld::KeyValueStore::setCommitHook(nullptr);
        GameData::clear();
        Role::destroyInstance();
        ld::Clock::useSystem();
        StoreFixture::TearDown();
    }

    // Seeds a fresh save, runs the flow in a child killed before commit n; true when the
    // child was killed, false when the flow ended first.
    bool runKilledAt(const Flow& flow, int n) {
        ld::KeyValueStore::closeInstance();
        ld::KeyValueStore::setDirectory(saveDir.path() /
                                        (std::string(flow.name) + "-" + std::to_string(n)));
        Role::destroyInstance();
        flow.seed();
        ld::KeyValueStore::closeInstance();
        pid_t child = fork();
        if (child == 0) {
            g_commitsLeft = n;
            ld::KeyValueStore::setCommitHook(dieAtTheChosenCommit);
            flow.run();
            _exit(0);
        }
        int status = 0;
        EXPECT_EQ(waitpid(child, &status, 0), child);
        EXPECT_TRUE(WIFEXITED(status)) << status;
        Role::destroyInstance();
        return WIFEXITED(status) && WEXITSTATUS(status) == kKilled;
    }
};

TEST_F(InterruptedGrantsTest, AKillBeforeAnyCommitKeepsTheChargeWithItsGrant) {
    const std::string today = "20270103";
    const Flow flows[] = {
        {"upgrade",
         [] {
             UserData::saveRedBag(100000);
             UserData::saveRoleLevel(1, 1);
         },
         [] { Role::getInstance()->buyRoleLevel(1, 2, 1, 100); },
         [] {
             return std::vector<int>{UserData::getRedBag(), UserData::getRoleLevel(1)};
         },
         {100000, 1},
         {99900, 2},
         false},
        {"upgrade to the top",
         [] {
             UserData::saveRedBag(5000);
             UserData::saveRoleLevel(1, 99);
             UserData::saveBulletCount(7);
         },
         [] { Role::getInstance()->buyRoleLevel(1, 100, 1, 3000); },
         [] {
             return std::vector<int>{UserData::getRedBag(), UserData::getRoleLevel(1),
                                     UserData::getBulletCount()};
         },
         {5000, 99, 7},
         {2000, 100, -1},
         false},
        {"quest claim",
         [today] {
             UserData::saveToDayUserQuestDate(today);
             UserData::saveToDayUserQuestId(33);
             UserData::saveToDayRedBagCount(600);
             UserData::saveUserQuestState(2);
             UserData::saveRedBag(10);
         },
         [] { UserQuestMrg().getTodayQuest()->claim(); },
         [] {
             return std::vector<int>{UserData::getRedBag(), UserData::getUserQuestState()};
         },
         {10, 2},
         {60, 3},
         true},
        {"login day",
         [today] {
             UserData::saveLoginAwardProgress(1, 1);
             UserData::saveLoginAwardDate(1, today);
         },
         [] { UserLoginAwardMgr().claimFreeDay(1); },
         [] {
             return std::vector<int>{UserData::getLoginAwardProgress(1), UserData::getRedBag(),
                                     UserData::getBulletCount(), UserData::getDaoDanCount()};
         },
         {1, 0, 0, 0},
         {2, 100, 10, 1},
         true},
        {"bundle",
         [] { UserData::saveRedBag(5); },
         // The newcomer bundle, as its window asks for it: once, then the value bundle.
         [] { PayHandler::getInstange()->Pay(UserData::getOverbalanceBagGetCount() == 0 ? 1 : 2); },
         [] {
             return std::vector<int>{UserData::getRedBag(), UserData::getToDayRedBagCount(),
                                     UserData::getBulletCount(), UserData::getDaoDanCount(),
                                     UserData::getOverbalanceBagGetCount()};
         },
         {5, 0, 0, 0, 0},
         {893, 888, 100, 5, 1},
         false},
        {"a run's end with double red packets",
         [] {
             UserData::saveRedBag(10);
             UserData::saveBuyRedBagDouble(true);
         },
         [] {
             Role* role = Role::getInstance();
             role->initGameData();
             role->initBuyData();
             role->setRedBag(50);
             role->setDistance(30);
             role->saveDatas();
         },
         [] {
             return std::vector<int>{UserData::getRedBag(), UserData::getToDayRedBagCount(),
                                     UserData::getToDayDistanceCount(),
                                     UserData::getBuyRedBagDouble() ? 1 : 0};
         },
         {10, 0, 0, 1},
         {110, 100, 30, 0},
         false},
        {"results' continue",
         [] {
             UserData::saveRedBag(1000);
             UserData::saveAccomplishLevelCount(3);
         },
         [] { Role::getInstance()->economy().payToPass(5, 1, 200); },
         [] {
             return std::vector<int>{UserData::getRedBag(), UserData::getAccomplishLevelCount()};
         },
         {1000, 3},
         {800, 5},
         false},
    };
    for (const Flow& flow : flows) {
        SCOPED_TRACE(flow.name);
        int n = 1;
        bool split = false;
        for (; n <= 40 && !split && runKilledAt(flow, n); ++n) {
            std::vector<int> now = flow.state();
            split = now != flow.before && now != flow.after;
            EXPECT_FALSE(split) << "killed before commit " << n << ": "
                                << ::testing::PrintToString(now);
            if (flow.once && !split) {
                // The next process does it again: it must end exactly once granted.
                flow.run();
                EXPECT_EQ(flow.state(), flow.after) << "killed before commit " << n;
            }
        }
        if (!split) {
            ASSERT_LE(n, 40) << "the flow never ended";
            EXPECT_EQ(flow.state(), flow.after) << "the flow run whole";
        }
    }
}

}  // namespace
