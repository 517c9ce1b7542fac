#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/DumpText.h"
#include "support/Subprocess.h"
#include "support/TempDir.h"

namespace ld {
namespace {

using test::runGame;
using test::RunResult;
using test::shellQuote;

using test::dumpField;
using test::readText;

class RunOptionTest : public ::testing::Test {
protected:
    // A headless run of the real game on a fresh save; its dump.
    std::string run(const std::string& args, const std::string& script = {},
                    int* exitCode = nullptr) {
        std::string line = "--headless --start-time 1000 --date 20261224 --seed 5 --save-dir " +
                           shellQuote(dir.path().string() + "/save") + " --dump " +
                           shellQuote(dumpPath().string()) + " " + args;
        if (!script.empty()) {
            line += " --script " + shellQuote(dir.write("script.txt", script).string());
        }
        std::filesystem::remove_all(dir.path() / "save");
        std::filesystem::remove(dumpPath());
        for (const auto& [key, value] : stored) {
            EXPECT_EQ(test::runTool("save set " + key + " " + value + " --save-dir " +
                                    shellQuote(dir.path().string() + "/save"))
                          .exitCode,
                      0);
        }
        RunResult r = runGame(line);
        if (exitCode) {
            *exitCode = r.exitCode;
        } else {
            EXPECT_EQ(r.exitCode, 0) << r.output();
        }
        last = r;
        return readText(dumpPath());
    }
    [[nodiscard]] std::filesystem::path dumpPath() const { return dir.path() / "d.json"; }

    test::TempDir dir;
    RunResult last;
    // Written into the save before each run.
    std::vector<std::pair<std::string, std::string>> stored;
};

// Shots that clear the three enemies before the first gap of level 1, and one that clears the
// enemy at its edge.
std::string shotsBeforeTheGap() {
    std::string s;
    for (int f : {40, 44, 48, 60, 64, 67, 70, 74, 76, 80, 92}) {
        s += std::to_string(f) + " key j down\n" + std::to_string(f + 1) + " key j up\n";
    }
    return s;
}

TEST_F(RunOptionTest, TenSecondsOfLevelOne) {
    std::string d = run("--run 1 --frames 320");
    EXPECT_EQ(dumpField(d, "frame"), "320");
    EXPECT_EQ(dumpField(d, "clock_ms"), "11000");
    EXPECT_EQ(dumpField(d, "scene"), "\"GameScene\"");
    // The death has opened the revive window, which holds the run, and only its buttons take
    // touches.
    EXPECT_NE(
        d.find("\"windows\": [\n    {\"id\": 8, \"layer\": \"normal\", \"name\": "
               "\"SystemMessageWin\"}\n  ],\n  \"buttons\": [\n    {\"window\": 8, \"in\": "
               "\"SystemMessageWin\", \"tag\": 1, \"name\": \"yes\", \"x\": 280, \"y\": 96, "
               "\"w\": 110, \"h\": 48},\n    {\"window\": 8, \"in\": \"SystemMessageWin\", "
               "\"tag\": 2, \"name\": \"no\", \"x\": 410, \"y\": 96, \"w\": 110, \"h\": 48}\n  "
               "],\n"),
        std::string::npos)
        << d;
    EXPECT_EQ(dumpField(d, "mode"), "1");
    EXPECT_EQ(dumpField(d, "map"), "1");
    // The death window has held the game clock since the runner died, 2880 ms into the run.
    EXPECT_EQ(dumpField(d, "game_ms"), "2880");
    EXPECT_EQ(dumpField(d, "paused"), "true");
    // Nobody shoots the enemy standing at x 936: the runner meets its box at x 896 with no
    // firecracker to spend, after sixteen distance points and three bonus items.
    EXPECT_EQ(dumpField(d, "x"), "896");
    EXPECT_EQ(dumpField(d, "y"), "144");
    EXPECT_EQ(dumpField(d, "dead"), "true");
    EXPECT_EQ(dumpField(d, "distance"), "16");
    EXPECT_EQ(dumpField(d, "score"), "360");
    // On the screen from x 752: the six enemies and six items placed from 936 to 1464.
    EXPECT_EQ(dumpField(d, "enemies"), "6");
    EXPECT_EQ(dumpField(d, "items"), "6");
    EXPECT_EQ(dumpField(d, "projectiles"), "0");
    EXPECT_EQ(dumpField(d, "roleId"), "1");
}

TEST_F(RunOptionTest, TheDumpHasItsKeysInOrderIndentedByTwo) {
    std::string d = run("--run 2 --role 2 --frames 5");
    const std::vector<std::string> top = {"frame",   "clock_ms", "scene",   "windows",
                                          "buttons", "run",      "profile", "store"};
    const std::vector<std::string> inRun = {
        "mode",       "level",    "map",        "game_ms",   "paused",         "targetReached",
        "player",     "x",        "y",          "state",     "role",           "jumpCount",
        "invincible", "magnet",   "sprintKind", "awardFlag", "dead",           "stuck",
        "ghost",      "distance", "score",      "killCount", "eliteKillCount", "redBag",
        "bullet",     "daoDan",   "live",       "enemies",   "items",          "projectiles",
        "tutorial"};
    size_t at = 0;
    for (const auto& k : top) {
        size_t found = d.find("\n  \"" + k + "\": ", at);
        ASSERT_NE(found, std::string::npos) << k << "\n" << d;
        at = found;
        if (k == "run") {
            for (const auto& r : inRun) {
                size_t inner = d.find("\"" + r + "\": ", at);
                ASSERT_NE(inner, std::string::npos) << r;
                EXPECT_LT(inner, d.find("\"profile\"")) << r;
                at = inner;
            }
        }
    }
    EXPECT_EQ(d.substr(0, 16), "{\n  \"frame\": 5,\n");
    EXPECT_EQ(dumpField(d, "role"), "2");
    EXPECT_EQ(dumpField(d, "level"), "2");
    EXPECT_EQ(dumpField(d, "redBagBonus"), "0") << "a float with nothing after the point";
}

TEST_F(RunOptionTest, WithoutARunTheGameStartsOnTheSplash) {
    std::string d = run("--frames 3");
    EXPECT_EQ(dumpField(d, "scene"), "\"HelloWorld\"");
    EXPECT_EQ(dumpField(d, "run"), "null");
    EXPECT_NE(d.find("\"profile\": {"), std::string::npos);
}

TEST_F(RunOptionTest, TheSameRunDumpsTheSameBytes) {
    std::string script = shotsBeforeTheGap() + "100 key space down\n101 key space up\n";
    std::string a = run("--run 1 --frames 200", script);
    std::string b = run("--run 1 --frames 200", script);
    EXPECT_EQ(a, b);
    std::string later = run("--run 1 --frames 200 --start-time 5000", script);
    EXPECT_NE(dumpField(later, "clock_ms"), dumpField(a, "clock_ms"));
    EXPECT_EQ(dumpField(later, "game_ms"), dumpField(a, "game_ms"));
}

TEST_F(RunOptionTest, AJumpClearsTheFirstGapOfLevelOneAndNoJumpDiesInIt) {
    // The gap is columns 42 and 43 (x 1008 to 1055); a jump at frame 100 (x 936) clears it.
    std::string jumped = run("--run 1 --frames 130", shotsBeforeTheGap() +
                                                         "100 key space down\n"
                                                         "101 key space up\n");
    EXPECT_EQ(dumpField(jumped, "dead"), "false");
    EXPECT_EQ(dumpField(jumped, "x"), "1184");
    EXPECT_EQ(dumpField(jumped, "y"), "144");
    EXPECT_EQ(dumpField(jumped, "state"), "1");
    EXPECT_EQ(dumpField(jumped, "killCount"), "4");

    // Without the jump the runner drops in, lands on the ledge of the far wall 48 px down
    // and is stuck there until the screen has pushed it off.
    std::string fell = run("--run 1 --frames 160", shotsBeforeTheGap());
    EXPECT_EQ(dumpField(fell, "dead"), "true");
    EXPECT_EQ(dumpField(fell, "stuck"), "true");
    EXPECT_EQ(dumpField(fell, "x"), "1008");
    EXPECT_EQ(dumpField(fell, "y"), "96");
}

// Level 2 starts without ammunition: the supply offer is taken by a tap on frame 5, the pause
// key opens the pause window on frame 100 and a tap on its "no" resumes on frame 200.
TEST_F(RunOptionTest, ASupplyTakenAndAPauseResumedByScript) {
    const std::string script =
        "5 tap 6 buy\n"
        "100 press p\n"
        "200 tap SystemMessageWin no\n";
    std::string taken = run("--run 2 --frames 6", script);
    EXPECT_EQ(dumpField(taken, "windows"), "[]");
    EXPECT_EQ(dumpField(taken, "paused"), "false");
    EXPECT_EQ(dumpField(taken, "bullet"), "100");
    EXPECT_EQ(dumpField(taken, "daoDan"), "6");

    std::string held = run("--run 2 --frames 150", script);
    EXPECT_NE(held.find("\"windows\": [\n    {\"id\": 7,"), std::string::npos) << held;
    EXPECT_EQ(dumpField(held, "paused"), "true");
    std::string before = run("--run 2 --frames 99", script);
    EXPECT_EQ(dumpField(held, "x"), dumpField(before, "x")) << "the runner stands while paused";

    std::string resumed = run("--run 2 --frames 210", script);
    EXPECT_EQ(dumpField(resumed, "windows"), "[]");
    EXPECT_EQ(dumpField(resumed, "paused"), "false");
    EXPECT_EQ(dumpField(resumed, "dead"), "false");
    // The game clock stands still through both windows: 3264 ms of play by frame 210.
    EXPECT_EQ(dumpField(resumed, "game_ms"), "3264");
    // Declining the pause offer adds nothing: a spread-bullet item and one hit since frame 5.
    EXPECT_EQ(dumpField(resumed, "bullet"), "105");
    EXPECT_EQ(dumpField(resumed, "daoDan"), "5");
    EXPECT_NE(resumed.find("{\"window\": null, \"in\": \"scene\", \"tag\": 2, \"name\": "
                           "\"pause\", \"x\": 732, \"y\": 422, \"w\": 56, \"h\": 56}"),
              std::string::npos)
        << resumed;
}

// Level 4's sprint item is taken at frame 61, and it brings a magnet; either way of holding
// the run for five seconds must leave both running when it resumes.
TEST_F(RunOptionTest, APowerUpOutlastsAPauseAndALostFocus) {
    stored = {{"BulletCount", "5"}, {"DaoDanCount", "5"}};
    const char* holds[] = {"80 press escape\n", "80 background\n240 foreground\n"};
    for (const char* hold : holds) {
        std::string d =
            run("--run 4 --frames 252", std::string("61 press space\n") + hold + "250 tap 7 no\n");
        EXPECT_EQ(dumpField(d, "paused"), "false") << hold;
        EXPECT_EQ(dumpField(d, "sprintKind"), "1") << hold;
        EXPECT_EQ(dumpField(d, "magnet"), "true") << hold;
        EXPECT_EQ(dumpField(d, "invincible"), "true") << hold;
        // Held at frame 79's 2432 ms, then two frames of play.
        EXPECT_EQ(dumpField(d, "game_ms"), "2496") << hold;
    }
}

TEST_F(RunOptionTest, ATapThatFindsNoButtonStopsTheRun) {
    int rc = 0;
    std::string d = run("--run 2 --frames 20", "3 tap 7 yes\n", &rc);
    EXPECT_EQ(rc, 3);
    EXPECT_NE(last.err.find("script.txt:1: no button yes in 7"), std::string::npos)
        << last.output();
    EXPECT_EQ(dumpField(d, "frame"), "2") << "frame 3 never ran";
}

TEST_F(RunOptionTest, ALevelWithoutAMapIsRefused) {
    int rc = 0;
    run("--run 57 --frames 3", {}, &rc);
    EXPECT_EQ(rc, 2);
    EXPECT_NE(last.err.find("--run: level 57 has no map (map/00057.tmx)"), std::string::npos)
        << last.output();
    EXPECT_FALSE(std::filesystem::exists(dumpPath()));
}

// Level 1's shipped map with one thing broken, and what the game and `map check` say of it.
struct BadMap {
    const char* what;
    std::string text;
    int line;
    std::string message;
};

std::vector<BadMap> badLevelOneMaps() {
    const std::string shipped =
        readText(std::filesystem::path(LD_SOURCE_RESOURCES) / "map/00001.tmx");
    // Column 3 of the top row of the "map" layer, which the shipped map leaves empty.
    auto withTile = [&](const std::string& id) {
        std::string t = shipped;
        size_t row = t.find('\n', t.find("<data encoding=\"csv\">")) + 1;
        EXPECT_EQ(t.substr(row, 8), "0,0,0,0,");
        return t.replace(row + 6, 1, id);
    };
    auto replaced = [&](const std::string& from, const std::string& to) {
        std::string t = shipped;
        EXPECT_NE(t.find(from), std::string::npos) << from;
        return t.replace(t.find(from), from.size(), to);
    };
    const std::string held = " names no tile (its tilesets hold ids from 1 to 24)";
    return {
        {"an id past the tileset", withTile("999"), 106,
         "layer 'map': tile id 999 at column 3, row 0" + held},
        {"an id with every flip bit", withTile("4294967295"), 106,
         "layer 'map': tile id 4294967295 at column 3, row 0" + held},
        {"no \"map\" layer", replaced("name=\"map\"", "name=\"ground\""), 2,
         "[layers] there is no tile layer \"map\""},
        {"19 rows", replaced("height=\"20\" tilewidth", "height=\"19\" tilewidth"), 2,
         "[size] the map is 19 rows of 24 x 24 px tiles; the game needs 20 rows of 24 x 24 px"},
    };
}

TEST_F(RunOptionTest, AMapTheCheckerRefusesIsRefusedAsAMissingOneIs) {
    for (const BadMap& bad : badLevelOneMaps()) {
        SCOPED_TRACE(bad.what);
        test::TempDir root;
        test::mirrorWithout(LD_SOURCE_RESOURCES, root.path(), {"map/00001.tmx"});
        std::string file = root.write("map/00001.tmx", bad.text).string();
        int rc = 0;
        run("--resources " + shellQuote(root.path().string()) + " --run 1 --frames 3", {}, &rc);
        EXPECT_EQ(rc, 2);
        EXPECT_NE(last.err.find("--run: level 1's map is refused: map/00001.tmx:" +
                                std::to_string(bad.line) + ": " + bad.message),
                  std::string::npos)
            << last.output();
        EXPECT_FALSE(std::filesystem::exists(dumpPath()));
        RunResult check = test::runTool("map check " + shellQuote(file));
        EXPECT_EQ(check.exitCode, 1);
        EXPECT_NE(check.err.find(file), std::string::npos) << check.output();
        EXPECT_NE(check.err.find(bad.message), std::string::npos) << check.output();
    }
}

TEST_F(RunOptionTest, TheEndlessModeAndTheAwardMapRun) {
    std::string endless = run("--run endless --frames 40");
    EXPECT_EQ(dumpField(endless, "mode"), "2");
    EXPECT_EQ(dumpField(endless, "map"), "1");
    EXPECT_EQ(dumpField(endless, "dead"), "false");
    std::string award = run("--run 101 --frames 40");
    EXPECT_EQ(dumpField(award, "map"), "101");
    EXPECT_EQ(dumpField(award, "level"), "101");
}

TEST_F(RunOptionTest, TheEndOfTheMapLeadsThroughTheLoadingSceneToTheResults) {
    // The award map as a level: 160 columns, nothing to stop the runner, the end passed at
    // x 3824 in frame 460. Stocked, so that no supply offer holds the start.
    stored = {{"BulletCount", "5"}, {"DaoDanCount", "5"}};
    std::string before = run("--run 101 --frames 459");
    EXPECT_EQ(dumpField(before, "scene"), "\"GameScene\"");
    std::string redBag = dumpField(before, "redBag");
    std::string loading = run("--run 101 --frames 460");
    EXPECT_EQ(dumpField(loading, "scene"), "\"LoadScene\"");
    EXPECT_EQ(dumpField(loading, "run"), "null");
    // Leaving the run stored what it gathered, before the loading screen came up.
    EXPECT_EQ(dumpField(loading, "KeyRedBag"), redBag);
    EXPECT_EQ(dumpField(loading, "PlayGameCount"), "1");
    EXPECT_EQ(dumpField(loading, "KeyToDayPlayGameCount"), "1");
    // A second of loading screen: the results come in the 32nd frame after.
    EXPECT_EQ(dumpField(run("--run 101 --frames 491"), "scene"), "\"LoadScene\"");
    std::string results = run("--run 101 --frames 492");
    EXPECT_EQ(dumpField(results, "scene"), "\"SettleAccountsScene\"");
    EXPECT_EQ(dumpField(results, "KeyRedBag"), redBag) << "no award without a level of the table";
}

TEST_F(RunOptionTest, EndingTheGameDuringARunStoresWhatTheRunGathered) {
    stored = {{"BulletCount", "5"}, {"DaoDanCount", "5"}};
    std::string d = run("--run 101 --frames 200");
    ASSERT_EQ(dumpField(d, "scene"), "\"GameScene\"");
    EXPECT_NE(dumpField(d, "redBag"), "0");
    auto save = shellQuote(dir.path().string() + "/save");
    EXPECT_EQ(test::runTool("save get KeyRedBag --save-dir " + save).out,
              dumpField(d, "redBag") + "\n");
    EXPECT_EQ(test::runTool("save get PlayGameCount --save-dir " + save).out, "1\n");
}

}  // namespace
}  // namespace ld
