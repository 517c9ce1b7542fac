#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "support/Subprocess.h"
#include "support/TempDir.h"

namespace ld {
namespace {

std::string readFile(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// The text after "KEY": up to the end of its line, without a trailing comma.
std::string field(const std::string& dump, const std::string& key) {
    size_t at = dump.find("\"" + key + "\": ");
    if (at == std::string::npos) {
        return "<missing " + key + ">";
    }
    at += key.size() + 4;
    std::string v = dump.substr(at, dump.find('\n', at) - at);
    if (!v.empty() && v.back() == ',') {
        v.pop_back();
    }
    return v;
}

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
        return readFile(dump);
    }

    test::TempDir dir;
};

TEST_F(WholeGameScriptTest, LevelOneFromTheSplashToTheResultsAndBackToTheMenu) {
    EXPECT_EQ(field(play(34), "scene"), "\"GameMainMenu\"");
    std::string run = play(337);
    EXPECT_EQ(field(run, "scene"), "\"GameScene\"");
    EXPECT_EQ(field(run, "level"), "1");
    EXPECT_EQ(field(run, "targetReached"), "true");
    EXPECT_EQ(field(run, "KeyRoleTiLi"), "40") << "the run's 10 stamina";

    // Leaving the run stored the red packets it gathered; its score waits for the results.
    std::string loading = play(445 - 1);
    ASSERT_EQ(field(loading, "scene"), "\"LoadScene\"");
    const int gathered = std::stoi(field(loading, "KeyRedBag"));
    const std::string score = field(loading, "score");
    EXPECT_GT(gathered, 0);

    std::string results = play(445);
    EXPECT_EQ(field(results, "scene"), "\"SettleAccountsScene\"");
    EXPECT_EQ(field(results, "KeyRedBag"), std::to_string(gathered + 100)) << "level 1's award";

    std::string menu = play(570);
    EXPECT_EQ(field(menu, "scene"), "\"GameMainMenu\"");
    EXPECT_NE(menu.find("\"windows\": [\n    22\n  ]"), std::string::npos)
        << "back on the level selection\n"
        << menu;
    EXPECT_EQ(field(menu, "run"), "null");
    EXPECT_EQ(field(menu, "KeyRedBag"), std::to_string(gathered + 100));
    EXPECT_EQ(field(menu, "rankList_0"), score) << "role 1 at level 1 adds nothing";
    EXPECT_EQ(field(menu, "rankList_1"), "0");
    EXPECT_EQ(field(menu, "KeyToDayBestScore"), score);
    EXPECT_EQ(field(menu, "KeyALevelCount"), "1");
    EXPECT_EQ(field(menu, "PlayGameCount"), "1");
}

}  // namespace
}  // namespace ld
