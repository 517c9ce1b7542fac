#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "support/Subprocess.h"
#include "support/TempDir.h"

namespace ld {
namespace {

using test::runGame;
using test::RunResult;
using test::shellQuote;

std::string readFile(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// The text after "KEY": up to the end of its line, without a trailing comma; only a key that
// begins its line (not one inside a one-line window or button).
std::string field(const std::string& dump, const std::string& key, size_t from = 0) {
    size_t at = dump.find("\"" + key + "\": ", from);
    while (at != std::string::npos && dump.find_last_not_of(' ', at - 1) != dump.rfind('\n', at)) {
        at = dump.find("\"" + key + "\": ", at + 1);
    }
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
        return readFile(dumpPath());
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
    EXPECT_EQ(field(d, "frame"), "320");
    EXPECT_EQ(field(d, "clock_ms"), "11000");
    EXPECT_EQ(field(d, "scene"), "\"GameScene\"");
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
    EXPECT_EQ(field(d, "mode"), "1");
    EXPECT_EQ(field(d, "map"), "1");
    // Frame 320 reads the clock 319 × 31.25 ms into the run: 9968, whole quanta 9952.
    EXPECT_EQ(field(d, "game_ms"), "9952");
    EXPECT_EQ(field(d, "paused"), "true");
    // Nobody shoots the enemy standing at x 936: the runner meets its box at x 896 with no
    // firecracker to spend, after sixteen distance points and three bonus items.
    EXPECT_EQ(field(d, "x"), "896");
    EXPECT_EQ(field(d, "y"), "144");
    EXPECT_EQ(field(d, "dead"), "true");
    EXPECT_EQ(field(d, "distance"), "16");
    EXPECT_EQ(field(d, "score"), "360");
    // On the screen from x 752: the six enemies and six items placed from 936 to 1464.
    EXPECT_EQ(field(d, "enemies"), "6");
    EXPECT_EQ(field(d, "items"), "6");
    EXPECT_EQ(field(d, "projectiles"), "0");
    EXPECT_EQ(field(d, "roleId"), "1");
}

TEST_F(RunOptionTest, TheDumpHasItsKeysInOrderIndentedByTwo) {
    std::string d = run("--run 2 --role 2 --frames 5");
    const std::vector<std::string> top = {"frame",   "clock_ms", "scene",   "windows",
                                          "buttons", "run",      "profile", "store"};
    const std::vector<std::string> inRun = {
        "mode",       "level",  "map",        "game_ms",        "paused",     "targetReached",
        "player",     "x",      "y",          "state",          "role",       "jumpCount",
        "invincible", "magnet", "sprintKind", "awardFlag",      "dead",       "stuck",
        "distance",   "score",  "killCount",  "eliteKillCount", "redBag",     "bullet",
        "daoDan",     "live",   "enemies",    "items",          "projectiles"};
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
    EXPECT_EQ(field(d, "role"), "2");
    EXPECT_EQ(field(d, "level"), "2");
    EXPECT_EQ(field(d, "redBagBonus"), "0") << "a float with nothing after the point";
}

TEST_F(RunOptionTest, OutsideARunThereIsNoRunAndNoScene) {
    std::string d = run("--frames 3");
    EXPECT_EQ(field(d, "scene"), "null");
    EXPECT_EQ(field(d, "run"), "null");
    EXPECT_NE(d.find("\"profile\": {"), std::string::npos);
}

TEST_F(RunOptionTest, TheSameRunDumpsTheSameBytes) {
    std::string script = shotsBeforeTheGap() + "100 key space down\n101 key space up\n";
    std::string a = run("--run 1 --frames 200", script);
    std::string b = run("--run 1 --frames 200", script);
    EXPECT_EQ(a, b);
    std::string later = run("--run 1 --frames 200 --start-time 5000", script);
    EXPECT_NE(field(later, "clock_ms"), field(a, "clock_ms"));
    EXPECT_EQ(field(later, "game_ms"), field(a, "game_ms"));
}

TEST_F(RunOptionTest, AJumpClearsTheFirstGapOfLevelOneAndNoJumpDiesInIt) {
    // The gap is columns 42 and 43 (x 1008 to 1055); a jump at frame 100 (x 936) clears it.
    std::string jumped = run("--run 1 --frames 130", shotsBeforeTheGap() +
                                                         "100 key space down\n"
                                                         "101 key space up\n");
    EXPECT_EQ(field(jumped, "dead"), "false");
    EXPECT_EQ(field(jumped, "x"), "1184");
    EXPECT_EQ(field(jumped, "y"), "144");
    EXPECT_EQ(field(jumped, "state"), "1");
    EXPECT_EQ(field(jumped, "killCount"), "4");

    // Without the jump the runner drops in, lands on the ledge of the far wall 48 px down
    // and is stuck there until the screen has pushed it off.
    std::string fell = run("--run 1 --frames 160", shotsBeforeTheGap());
    EXPECT_EQ(field(fell, "dead"), "true");
    EXPECT_EQ(field(fell, "stuck"), "true");
    EXPECT_EQ(field(fell, "x"), "1008");
    EXPECT_EQ(field(fell, "y"), "96");
}

// Level 2 starts without ammunition: the supply offer is taken by a tap on frame 5, the pause
// key opens the pause window on frame 100 and a tap on its "no" resumes on frame 200.
TEST_F(RunOptionTest, ASupplyTakenAndAPauseResumedByScript) {
    const std::string script =
        "5 tap 6 buy\n"
        "100 press p\n"
        "200 tap SystemMessageWin no\n";
    std::string taken = run("--run 2 --frames 6", script);
    EXPECT_EQ(field(taken, "windows"), "[]");
    EXPECT_EQ(field(taken, "paused"), "false");
    EXPECT_EQ(field(taken, "bullet"), "100");
    EXPECT_EQ(field(taken, "daoDan"), "6");

    std::string held = run("--run 2 --frames 150", script);
    EXPECT_NE(held.find("\"windows\": [\n    {\"id\": 7,"), std::string::npos) << held;
    EXPECT_EQ(field(held, "paused"), "true");
    std::string before = run("--run 2 --frames 99", script);
    EXPECT_EQ(field(held, "x"), field(before, "x")) << "the runner stands while paused";

    std::string resumed = run("--run 2 --frames 210", script);
    EXPECT_EQ(field(resumed, "windows"), "[]");
    EXPECT_EQ(field(resumed, "paused"), "false");
    EXPECT_EQ(field(resumed, "dead"), "false");
    // The game clock runs on through a pause: frame 210 reads 209 × 31.25 ms, 6528 in quanta.
    EXPECT_EQ(field(resumed, "game_ms"), "6528");
    // Declining the pause offer adds nothing: a spread-bullet item and one hit since frame 5.
    EXPECT_EQ(field(resumed, "bullet"), "105");
    EXPECT_EQ(field(resumed, "daoDan"), "5");
    EXPECT_NE(resumed.find("{\"window\": null, \"in\": \"scene\", \"tag\": 2, \"name\": "
                           "\"pause\", \"x\": 732, \"y\": 422, \"w\": 56, \"h\": 56}"),
              std::string::npos)
        << resumed;
}

TEST_F(RunOptionTest, ATapThatFindsNoButtonStopsTheRun) {
    int rc = 0;
    std::string d = run("--run 2 --frames 20", "3 tap 7 yes\n", &rc);
    EXPECT_EQ(rc, 3);
    EXPECT_NE(last.err.find("script.txt:1: no button yes in 7"), std::string::npos)
        << last.output();
    EXPECT_EQ(field(d, "frame"), "2") << "frame 3 never ran";
}

TEST_F(RunOptionTest, ALevelWithoutAMapIsRefused) {
    int rc = 0;
    run("--run 57 --frames 3", {}, &rc);
    EXPECT_EQ(rc, 2);
    EXPECT_NE(last.err.find("--run: level 57 has no map (map/00057.tmx)"), std::string::npos)
        << last.output();
    EXPECT_FALSE(std::filesystem::exists(dumpPath()));
}

TEST_F(RunOptionTest, TheEndlessModeAndTheAwardMapRun) {
    std::string endless = run("--run endless --frames 40");
    EXPECT_EQ(field(endless, "mode"), "2");
    EXPECT_EQ(field(endless, "map"), "1");
    EXPECT_EQ(field(endless, "dead"), "false");
    std::string award = run("--run 101 --frames 40");
    EXPECT_EQ(field(award, "map"), "101");
    EXPECT_EQ(field(award, "level"), "101");
}

TEST_F(RunOptionTest, TheEndOfTheMapHoldsTheLastFrameAndTheSaveKeepsTheRun) {
    // The award map as a level: 160 columns, nothing to stop the runner, the end passed at
    // x 3824 in frame 460. Stocked, so that no supply offer holds the start.
    stored = {{"BulletCount", "5"}, {"DaoDanCount", "5"}};
    std::string atEnd = run("--run 101 --frames 500");
    std::string later = run("--run 101 --frames 560");
    EXPECT_NE(last.output().find("the run asks for the results screen (3, 2)"), std::string::npos)
        << last.output();
    EXPECT_EQ(field(later, "x"), "3824");
    EXPECT_EQ(field(later, "game_ms"), field(atEnd, "game_ms"));
    EXPECT_EQ(field(later, "scene"), "\"GameScene\"");
    EXPECT_EQ(field(later, "KeyToDayPlayGameCount"), "1");
    std::string redBag = field(later, "redBag");
    // The run's teardown at exit stores what it gathered.
    auto save = shellQuote(dir.path().string() + "/save");
    EXPECT_EQ(test::runTool("save get KeyRedBag --save-dir " + save).out, redBag + "\n");
    EXPECT_EQ(test::runTool("save get PlayGameCount --save-dir " + save).out, "1\n");
}

}  // namespace
}  // namespace ld
