#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "data/TimeStamp.h"
#include "platform/store/KeyValueStore.h"
#include "support/Subprocess.h"
#include "support/TempDir.h"

namespace ld {
namespace {

constexpr int64_t kStart = 1'798'070'400'000;  // 2026-12-24 00:00 UTC
constexpr int64_t kMinute = 60'000;

// The game started on the menu without a window, as a tester scripts it, on a save made
// beforehand and read back afterwards.
class MenuScriptTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Day 1 claimed today, so no login window comes up over the menu.
        auto store = save();
        store->setIntegerForKey("KeyLoginAwardProgress_1", 2);
        store->setStringForKey("KeyGetLoginAwardDate_1", "20261224");
    }
    std::unique_ptr<KeyValueStore> save() { return KeyValueStore::open(dir.path() / "store.db"); }
    void seed(const std::map<std::string, int>& values) {
        auto store = save();
        for (const auto& [key, value] : values) {
            store->setIntegerForKey(key, value);
        }
    }
    void seedClock(int64_t millis) {
        seed({{"KeyRoleTiLiCountDownLo", TimeStamp::loInt(millis)},
              {"KeyRoleTiLiCountDownHi", TimeStamp::hiInt(millis)}});
    }
    int stored(const std::string& key) { return save()->getIntegerForKey(key, -999); }
    int64_t storedClock() {
        return TimeStamp::makeLonglong(stored("KeyRoleTiLiCountDownLo"),
                                       stored("KeyRoleTiLiCountDownHi"));
    }
    test::RunResult play(int frames, int64_t startTime, const std::string& script = {}) {
        std::string args = "--menu --headless --frames " + std::to_string(frames) +
                           " --start-time " + std::to_string(startTime) +
                           " --date 20261224 --seed 7 --save-dir " +
                           test::shellQuote(dir.path().string());
        if (!script.empty()) {
            args += " --script " + test::shellQuote(dir.write("s.txt", script).string());
        }
        return test::runGame(args);
    }

    test::TempDir dir;
};

TEST_F(MenuScriptTest, UpgradeRoleOneOnceThenTheCampaign) {
    seed({{"KeyRedBag", 500}, {"KeyRoleTiLi", 50}});
    test::RunResult r = play(10, kStart,
                             "# the upgrade button of the role panel, then the campaign\n"
                             "3 down 0 173 140\n"
                             "4 up 0 173 140\n"
                             "6 down 0 711 53\n"
                             "7 up 0 711 53\n");
    ASSERT_EQ(r.exitCode, 0) << r.output();
    EXPECT_EQ(stored("KeyRoleLevel_1"), 2);
    EXPECT_EQ(stored("KeyRedBag"), 400);  // level 1 to 2 costs 100
    EXPECT_EQ(stored("KeyRoleId_1"), 1);
    EXPECT_EQ(stored("KeySelectRoleId"), 1);
    EXPECT_EQ(stored("KeyRoleTiLi"), 50);
    // The campaign opened the level selection.
    EXPECT_EQ(r.output().find("not built yet"), std::string::npos) << r.output();
}

// A script reaches a button by name where its tag is shared (tag 1 of both "+" buttons), and a
// window of the second layer, which has no number, by its class name.
TEST_F(MenuScriptTest, TapsFindButtonsByNameAndWindowsByClass) {
    seed({{"KeyRedBag", 0}});
    test::RunResult r = play(30, kStart,
                             "5 tap scene redbag_plus\n"
                             "10 tap GetRedPacketWin buy\n"
                             "15 tap scene role_max\n"
                             "20 tap PayWin buy\n");
    ASSERT_EQ(r.exitCode, 0) << r.output();
    EXPECT_EQ(stored("KeyRedBag"), 8888) << "the red-packet offer, not the stamina one";
    EXPECT_EQ(stored("KeyRoleLevel_1"), 100) << "the bundle confirmation took its bundle";

    seed({{"KeyRoleLevel_1", 1}});  // at 100 the button is done and takes no touch
    r = play(30, kStart, "5 tap scene role_max\n10 tap PayWin missing\n");
    EXPECT_EQ(r.exitCode, 3);
    EXPECT_NE(r.err.find("s.txt:2: no button missing in PayWin"), std::string::npos) << r.output();
}

TEST_F(MenuScriptTest, StaminaComesBackForTheTimeTheGameWasClosed) {
    const struct {
        const char* what;
        int stamina;
        int64_t clock;
        int64_t start;
        int staminaAfter;
        int64_t clockAfter;
        int64_t latest = 0;  // the latest time the save has seen
    } cases[] = {
        {"17 min closed", 20, kStart, kStart + 17 * kMinute, 23, kStart + 15 * kMinute},
        {"a day closed", 5, kStart, kStart + 1440 * kMinute, 50, kStart},
        {"the refill clock an hour ahead", 30, kStart + 60 * kMinute, kStart, 30, kStart},
        {"the clock set back a day after it was seen", 5, kStart, kStart + 60 * kMinute, 5, kStart,
         kStart + 1440 * kMinute},
    };
    for (const auto& c : cases) {
        seed({{"KeyRoleTiLi", c.stamina},
              {"KeyLatestTimeLo", TimeStamp::loInt(c.latest)},
              {"KeyLatestTimeHi", TimeStamp::hiInt(c.latest)}});
        seedClock(c.clock);
        test::RunResult r = play(2, c.start);
        ASSERT_EQ(r.exitCode, 0) << r.output();
        EXPECT_EQ(stored("KeyRoleTiLi"), c.staminaAfter) << c.what;
        EXPECT_EQ(storedClock(), c.clockAfter) << c.what;
    }
}

// The report's reproduction: the real game under strace, killed at its first disk sync, then
// at its second and so on through the start and one flow (and a run, for the continue). The save
// must hold the flow's values from before it or after it, and a claim done again at the next start
// grants nothing more.
TEST_F(MenuScriptTest, AFlowKilledAtAnyDiskSyncKeepsItsChargeWithItsGrant) {
    if (test::runShell("command -v strace").exitCode != 0) {
        GTEST_SKIP() << "strace is not installed (scripts/packages.txt names it)";
    }
    const char* const menu = "--menu --frames 15";
    const struct {
        const char* name;
        const char* start;
        std::map<std::string, int> seed;
        const char* script;
        std::vector<std::string> keys;
        bool once;
    } flows[] = {
        {"upgrade",
         menu,
         {{"KeyRedBag", 100000}},
         "5 tap scene role_upgrade\n",
         {"KeyRedBag", "KeyRoleLevel_1"},
         false},
        {"quest claim",
         menu,
         {{"KeyUserQuestId", 33}, {"KeyUserQuestState", 2}, {"KeyToDayDistanceCount", 1000}},
         "5 tap scene quest\n10 tap QuestWin claim\n",
         {"KeyRedBag", "KeyUserQuestState"},
         true},
        {"login day",
         menu,
         {{"KeyLoginAwardProgress_1", 1}},
         "5 tap LogInAwardWin day1\n",
         {"KeyLoginAwardProgress_1", "KeyRedBag", "BulletCount", "DaoDanCount"},
         true},
        {"value bundle",
         menu,
         {},
         "5 tap scene value_bundle\n10 tap OverbalanceBagWin buy\n",
         {"KeyRedBag", "BulletCount", "DaoDanCount", "OverbalanceBagGetCount"},
         false},
        // Level 1 lost at the first enemy with nothing gathered; the assorted bundle opens over
        // the results by itself.
        {"results' continue",
         "--run 1 --seed 5 --frames 515",
         {{"KeyRedBag", 5000}},
         "500 tap DiversityGiftBagWin close\n505 tap scene continue\n",
         {"KeyRedBag", "KeyALevelCount"},
         false},
    };
    const std::string game = test::shellQuote(LD_GAME_PATH);
    for (const auto& flow : flows) {
        SCOPED_TRACE(flow.name);
        auto freshSave = [&] {
            for (const char* f : {"store.db", "store.db-wal", "store.db-shm"}) {
                std::filesystem::remove(dir.path() / f);
            }
            SetUp();
            save()->setStringForKey("KeyUserQuestDate", "20261224");
            seed(flow.seed);
        };
        auto values = [&] {
            std::vector<int> v;
            for (const std::string& key : flow.keys) {
                v.push_back(stored(key));
            }
            return v;
        };
        auto run = [&](const std::string& prefix) {
            return test::runShell(prefix + game + " " + flow.start + " --headless --start-time " +
                                  std::to_string(kStart) + " --date 20261224 --save-dir " +
                                  test::shellQuote(dir.path().string()) + " --script " +
                                  test::shellQuote(dir.write("s.txt", flow.script).string()));
        };
        freshSave();
        const std::vector<int> before = values();
        test::RunResult whole = run("");
        ASSERT_EQ(whole.exitCode, 0) << whole.output();
        const std::vector<int> after = values();
        ASSERT_NE(after, before) << "the flow granted nothing";

        int n = 1;
        for (; n <= 80; ++n) {
            freshSave();
            // The leak checker cannot work under ptrace, and would hang there.
            test::RunResult r =
                run("ASAN_OPTIONS=detect_leaks=0:abort_on_error=1 strace -f -qq -o /dev/null -e "
                    "trace=fdatasync,fsync -e inject=fdatasync,fsync:signal=KILL:when=" +
                    std::to_string(n) + " ");
            if (r.exitCode == 0) {
                break;  // the flow ended before that many syncs
            }
            std::vector<int> now = values();
            if (!(now == before || now == after)) {
                ADD_FAILURE() << "killed at sync " << n << ": " << ::testing::PrintToString(now);
                break;
            }
            if (flow.once) {
                // A claim already made leaves no claim button: the script may stop there.
                run("");
                EXPECT_EQ(values(), after) << "killed at sync " << n << ", then started again";
            }
        }
        EXPECT_GT(n, 2) << "the game never synced";
        EXPECT_LE(n, 80) << "the game was killed at every sync tried";
    }
}

// Every advanced shot spent is a commit (this minute makes about 95, each its own sync when
// every commit synced); the disk sees at most one sync a second of play for them, plus the
// log folded in at the end.
TEST_F(MenuScriptTest, EndlessPlaySyncsTheDiskAtMostOnceASecond) {
    if (test::runShell("command -v strace").exitCode != 0) {
        GTEST_SKIP() << "strace is not installed (scripts/packages.txt names it)";
    }
    seed({{"KeyALevelCount", 20}, {"BulletCount", 500}});
    constexpr int kFrames = 1920;  // a minute
    const std::filesystem::path trace = dir.path() / "syncs.txt";
    test::RunResult r =
        test::runShell("ASAN_OPTIONS=detect_leaks=0 strace -f -qq -e trace=fdatasync,fsync -o " +
                       test::shellQuote(trace.string()) + " " + test::shellQuote(LD_GAME_PATH) +
                       " --headless --run endless --autoplay --frames " + std::to_string(kFrames) +
                       " --start-time " + std::to_string(kStart) + " --seed 3 --save-dir " +
                       test::shellQuote(dir.path().string()));
    ASSERT_EQ(r.exitCode, 0) << r.output();
    std::ifstream in(trace);
    int syncs = 0;
    for (std::string line; std::getline(in, line);) {
        syncs += line.find("sync(") != std::string::npos;
    }
    EXPECT_GT(syncs, 0);
    EXPECT_LE(syncs, kFrames / 32 + 4);
}

TEST_F(MenuScriptTest, StaminaComesBackForTheTimeInTheBackground) {
    seed({{"KeyRoleTiLi", 40}});
    seedClock(kStart);
    // Frame 9700 reads the start time plus 303 s; the frames in between do not run.
    test::RunResult r = play(9702, kStart, "2 background\n9700 foreground\n");
    ASSERT_EQ(r.exitCode, 0) << r.output();
    EXPECT_EQ(stored("KeyRoleTiLi"), 41);
    EXPECT_EQ(storedClock(), kStart + 5 * kMinute);
}

}  // namespace
}  // namespace ld
