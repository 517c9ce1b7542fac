#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "support/DumpText.h"
#include "support/Subprocess.h"
#include "support/TempDir.h"

namespace ld {
namespace {

using test::dumpField;

// The game played from outside, as a tester does: a save prepared with the save tool, a
// script of taps by window and button name, and the state dump at the end.
class ScriptedFlowsTest : public ::testing::Test {
protected:
    void store(const std::vector<std::pair<std::string, std::string>>& values) {
        for (const auto& [key, value] : values) {
            ASSERT_EQ(
                test::runTool("save set " + key + " " + value + " --save-dir " + save()).exitCode,
                0)
                << key;
        }
    }
    // One start of the game; the dump it wrote.
    std::string play(const std::string& start, int frames, const std::string& date,
                     const std::string& script) {
        const std::filesystem::path dump = dir.path() / "d.json";
        std::filesystem::remove(dump);
        test::RunResult r = test::runGame(start + " --headless --frames " + std::to_string(frames) +
                                          " --start-time " + startTimeOf(date) + " --date " + date +
                                          " --seed 5 --save-dir " + save() + " --dump " +
                                          test::shellQuote(dump.string()) + " --script " +
                                          test::shellQuote(dir.write("s.txt", script).string()));
        EXPECT_EQ(r.exitCode, 0) << r.output();
        return test::readText(dump);
    }
    // Midnight of the date, so that the clock and the calendar agree.
    static std::string startTimeOf(const std::string& date) {
        const long long day = std::stoll(date.substr(6)) - 24;  // days after 2026-12-24
        return std::to_string(1798070400000LL + day * 86400000LL);
    }
    // The menu, level 3 on the first route, its prompt, the item card bought, start; the
    // supply offer of a run with no ammunition closed. The dump in the run.
    std::string levelThreeWith(const std::string& start, const std::string& card) {
        store({{"firstGame", "false"},
               {"KeyLoginAwardProgress_1", "2"},
               {"KeyGetLoginAwardDate_1", "20261224"},
               {"KeyALevelCount", "2"},
               {"KeyRedBag", "1000"},
               {"KeyRoleTiLi", "50"}});
        return play(start + " --menu", 112, "20261224",
                    "5 tap scene start\n"
                    "20 tap 22 level3\n"
                    "40 tap SelectLevelPromptWin start\n"
                    "60 tap 15 " +
                        card +
                        "\n"
                        "70 tap 15 start\n"
                        "105 tap 6 close\n");
    }
    [[nodiscard]] std::string save() const {
        return test::shellQuote((dir.path() / "save").string());
    }

    test::TempDir dir;
};

// From the splash into the menu, one upgrade of role 1, then level 1: the run plays with the
// new level's bonuses and the red packets it cost are gone.
TEST_F(ScriptedFlowsTest, SplashMenuUpgradeAndTheFirstLevel) {
    store({{"firstGame", "false"},
           {"KeyLoginAwardProgress_1", "2"},
           {"KeyGetLoginAwardDate_1", "20261224"},
           {"KeyRedBag", "500"},
           {"KeyRoleTiLi", "50"}});
    std::string d = play("", 150, "20261224",
                         "2 down 0 400 240\n3 up 0 400 240\n"  // the splash; the menu at 35
                         "40 tap scene role_upgrade\n"
                         "50 tap scene start\n"
                         "70 tap 22 level1\n"
                         "90 tap SelectLevelPromptWin start\n"
                         "110 tap 15 start\n");
    EXPECT_EQ(dumpField(d, "scene"), "\"GameScene\"");
    EXPECT_EQ(dumpField(d, "level"), "1");
    EXPECT_EQ(dumpField(d, "roleLevel"), "2");
    EXPECT_EQ(dumpField(d, "scoreBonus"), "0.01");
    EXPECT_EQ(dumpField(d, "KeyRoleLevel_1"), "2");
    EXPECT_EQ(dumpField(d, "KeyRedBag"), "400") << "level 1 to 2 costs 100";
    EXPECT_EQ(dumpField(d, "KeyRoleTiLi"), "40");
}

// The menu, level 3, an item bought, the start: the run is level 3's, with the item from its
// first frame, and the red packets and stamina are taken once. (The shipped item table offers
// spread bullets, firecrackers and double red packets.)
TEST_F(ScriptedFlowsTest, MenuLevelThreeWithAnItemBought) {
    std::string d = levelThreeWith("", "buy_double");
    EXPECT_EQ(dumpField(d, "scene"), "\"GameScene\"");
    EXPECT_EQ(dumpField(d, "level"), "3");
    EXPECT_EQ(dumpField(d, "mode"), "1");
    EXPECT_EQ(dumpField(d, "paused"), "false");
    EXPECT_EQ(dumpField(d, "redBagAddition"), "1");
    EXPECT_EQ(dumpField(d, "KeyRedBag"), "700");
    EXPECT_EQ(dumpField(d, "KeyRoleTiLi"), "40");
}

// The same with a designer's item table whose third cell is the magnet (the shipped one offers
// double red packets there): the run starts with the magnet on, the purchase used up.
TEST_F(ScriptedFlowsTest, MenuLevelThreeWithTheMagnetBought) {
    namespace fs = std::filesystem;
    const fs::path resources = dir.path() / "Resources";
    const fs::path tables = dir.path() / "tables";
    fs::copy(LD_SOURCE_ROOT "/Resources", resources, fs::copy_options::recursive);
    fs::copy(LD_SOURCE_ROOT "/assets/tables", tables, fs::copy_options::recursive);
    std::string items = test::readText(tables / "property.tsv");
    const std::string doubled = "3\t9\t1\t1\t300\t双倍红包";
    ASSERT_NE(items.find(doubled), std::string::npos);
    items.replace(items.find(doubled), doubled.size(), "3\t3\t1\t1\t300\t磁铁");
    dir.write("tables/property.tsv", items);
    ASSERT_EQ(test::runTool("tables build --source " + test::shellQuote(tables.string()) +
                            " --out " + test::shellQuote((resources / "config").string()))
                  .exitCode,
              0);

    std::string d =
        levelThreeWith("--resources " + test::shellQuote(resources.string()), "buy_magnet");
    EXPECT_EQ(dumpField(d, "scene"), "\"GameScene\"");
    EXPECT_EQ(dumpField(d, "level"), "3");
    EXPECT_EQ(dumpField(d, "magnet"), "true");
    EXPECT_EQ(dumpField(d, "magnetBought"), "false") << "used by the run";
    EXPECT_EQ(dumpField(d, "KeyRedBag"), "700");
    EXPECT_EQ(dumpField(d, "KeyRoleTiLi"), "40");
}

// Login days over three dates: day 1, then day 2 (a bundle day, through its gift window) on
// the next date, then day 3; on the first date nothing more is claimable.
TEST_F(ScriptedFlowsTest, LoginDaysClaimedOverThreeDates) {
    store({{"firstGame", "false"}});
    std::string d1 = play("--menu", 40, "20261224", "10 tap 16 day1\n");
    EXPECT_EQ(dumpField(d1, "KeyLoginAwardProgress_1"), "2");
    EXPECT_EQ(dumpField(d1, "KeyGetLoginAwardDate_1"), "\"20261224\"");
    EXPECT_EQ(dumpField(d1, "KeyRedBag"), "500");
    EXPECT_EQ(dumpField(d1, "BulletCount"), "20");

    // Nothing is waiting, so the login window opens only from its button; day 1 is claimed
    // and takes no touch, day 2 opens tomorrow and takes one only to say so.
    std::string again = play("--menu", 50, "20261224", "5 tap scene login_award\n45 tap 16 day2\n");
    EXPECT_NE(again.find("\"name\": \"LogInAwardWin\""), std::string::npos) << again;
    EXPECT_EQ(again.find("\"name\": \"day1\""), std::string::npos) << again;
    EXPECT_NE(again.find("\"name\": \"day2\""), std::string::npos) << again;
    EXPECT_EQ(dumpField(again, "KeyRedBag"), "500");
    EXPECT_EQ(dumpField(again, "KeyLoginAwardProgress_2"), "<missing KeyLoginAwardProgress_2>");

    std::string d2 =
        play("--menu", 60, "20261225", "10 tap 16 day2\n30 tap CustomLoginAwardGiftBagWin take\n");
    EXPECT_EQ(dumpField(d2, "KeyLoginAwardProgress_2"), "2");
    EXPECT_EQ(dumpField(d2, "KeyRedBag"), "1500");
    EXPECT_EQ(dumpField(d2, "BulletCount"), "50");
    EXPECT_EQ(dumpField(d2, "DaoDanCount"), "5");

    std::string d3 = play("--menu", 40, "20261226", "10 tap 16 day3\n");
    EXPECT_EQ(dumpField(d3, "KeyLoginAwardProgress_3"), "2");
    EXPECT_EQ(dumpField(d3, "KeyGetLoginAwardDate_3"), "\"20261226\"");
    EXPECT_EQ(dumpField(d3, "KeyRedBag"), "2300");
}

}  // namespace
}  // namespace ld
