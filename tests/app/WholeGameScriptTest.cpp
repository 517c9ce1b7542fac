#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "support/DumpText.h"
#include "support/Subprocess.h"
#include "support/TempDir.h"

namespace ld {
namespace {

using test::dumpField;
using test::readText;

// The game as a tester plays it without a window: docs/level1-from-splash.script on a save
// whose tutorial is played and whose login day is claimed.
class WholeGameScriptTest : public ::testing::Test {
protected:
    std::string play(int frames) {
        const std::string save = test::shellQuote((dir.path() / "save").string());
        std::filesystem::remove_all(dir.path() / "save");
        for (const char* set :
             {"firstGame false", "KeyLoginAwardProgress_1 2", "KeyGetLoginAwardDate_1 20261224"}) {
            EXPECT_EQ(
                test::runTool(std::string("save set ") + set + " --save-dir " + save).exitCode, 0);
        }
        const std::filesystem::path dump = dir.path() / "d.json";
        test::RunResult r = test::runGame(
            "--headless --frames " + std::to_string(frames) +
            " --start-time 1798070400000 --date 20261224 --seed 5 --save-dir " + save + " --dump " +
            test::shellQuote(dump.string()) + " --script " +
            test::shellQuote(std::string(LD_SOURCE_ROOT) + "/docs/level1-from-splash.script"));
        EXPECT_EQ(r.exitCode, 0) << r.output();
        return readText(dump);
    }

    test::TempDir dir;
};

TEST_F(WholeGameScriptTest, LevelOneFromTheSplashToTheResultsAndBackToTheMenu) {
    EXPECT_EQ(dumpField(play(34), "scene"), "\"GameMainMenu\"");
    std::string run = play(1717);
    EXPECT_EQ(dumpField(run, "scene"), "\"GameScene\"");
    EXPECT_EQ(dumpField(run, "level"), "1");
    EXPECT_EQ(dumpField(run, "targetReached"), "true");
    EXPECT_EQ(dumpField(run, "KeyRoleTiLi"), "40") << "the run's 10 stamina";

    // Leaving the run stored the red packets it gathered; its score waits for the results.
    std::string loading = play(1829 - 1);
    ASSERT_EQ(dumpField(loading, "scene"), "\"LoadScene\"");
    const int gathered = std::stoi(dumpField(loading, "KeyRedBag"));
    const std::string score = dumpField(loading, "score");
    EXPECT_GT(gathered, 0);

    std::string results = play(1829);
    EXPECT_EQ(dumpField(results, "scene"), "\"SettleAccountsScene\"");
    EXPECT_EQ(dumpField(results, "KeyRedBag"), std::to_string(gathered + 100)) << "level 1's award";

    std::string menu = play(1954);
    EXPECT_EQ(dumpField(menu, "scene"), "\"GameMainMenu\"");
    EXPECT_NE(menu.find("\"windows\": [\n    {\"id\": 22, \"layer\": \"normal\", "
                        "\"name\": \"SelectLevelWin\"}\n  ]"),
              std::string::npos)
        << "back on the level selection\n"
        << menu;
    EXPECT_EQ(dumpField(menu, "run"), "null");
    EXPECT_EQ(dumpField(menu, "KeyRedBag"), std::to_string(gathered + 100));
    EXPECT_EQ(dumpField(menu, "rankList_0"), score) << "role 1 at level 1 adds nothing";
    EXPECT_EQ(dumpField(menu, "rankList_1"), "0");
    EXPECT_EQ(dumpField(menu, "KeyToDayBestScore"), score);
    EXPECT_EQ(dumpField(menu, "KeyALevelCount"), "1");
    EXPECT_EQ(dumpField(menu, "PlayGameCount"), "1");
}

}  // namespace
}  // namespace ld
