#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "support/DumpText.h"
#include "support/Subprocess.h"
#include "support/TempDir.h"
#include "support/Text.h"

namespace ld {
namespace {

using test::runGame;
using test::RunResult;

using test::contains;

using test::readText;

TEST(GameExecutableTest, AHeadlessRunPlaysItsScriptFrameByFrame) {
    test::TempDir dir;
    auto script = dir.write("tap.txt",
                            "# a tap on the splash, then a while in the background\n"
                            "2 down 0 400 240\n"
                            "3 move 0 410 250\n"
                            "4 up 0 420 260\n"
                            "5 key space down\n"
                            "6 key space up\n"
                            "7 background\n"
                            "9 foreground\n");
    const std::string save = (dir.path() / "save").string();
    auto game = [&](int frames) {
        return runGame("--headless --frames " + std::to_string(frames) +
                       " --start-time 1000 --date 20261224 --seed 5 --save-dir " +
                       test::shellQuote(save) + " --dump " +
                       test::shellQuote((dir.path() / "d.json").string()) + " --script " +
                       test::shellQuote(script.string()));
    };
    RunResult r = game(64);
    EXPECT_EQ(r.exitCode, 0) << r.output();
    // 64 frames of 31.25 ms: exactly two seconds of virtual time.
    EXPECT_TRUE(contains(r.output(), "headless run: 64 frames, clock at 3000 ms")) << r.output();
    // The tap of frame 2 left the splash; frames 7 and 8 ran in the background, so the
    // second of loading screen ended in frame 36 and the first start's tutorial run came.
    std::string dump = readText(dir.path() / "d.json");
    EXPECT_TRUE(contains(dump, "\"frame\": 62,")) << dump;
    EXPECT_TRUE(contains(dump, "\"scene\": \"GameScene\",")) << dump;
    EXPECT_TRUE(contains(dump, "\"map\": 0,")) << dump;
    std::string reports = readText(dir.path() / "save/analytics.jsonl");
    size_t at = 0;
    for (const char* kind : {"start", "background", "foreground", "end"}) {
        size_t found = reports.find("\"kind\":\"" + std::string(kind) + "\"", at);
        ASSERT_NE(found, std::string::npos) << kind << "\n" << reports;
        at = found;
    }
    std::filesystem::remove_all(save);
    EXPECT_EQ(game(35).exitCode, 0);
    EXPECT_TRUE(contains(readText(dir.path() / "d.json"), "\"scene\": \"LoadScene\",\n"));
}

TEST(GameExecutableTest, AMalformedScriptStopsTheRunBeforeItStarts) {
    test::TempDir dir;
    auto script = dir.write("bad.txt", "1 down 0 1 1\n# fine so far\n3 jump\n");
    RunResult r = runGame("--headless --frames 10 --script '" + script.string() + "'");
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_TRUE(contains(r.output(), "bad.txt:3: unknown event \"jump\"")) << r.output();
    EXPECT_FALSE(contains(r.output(), "headless run")) << r.output();
}

// What a black-box tester feeds the game from outside, and the answer each must get.
TEST(GameExecutableTest, BadInputFromOutsideIsRefusedByNameAndExitCode) {
    test::TempDir dir;
    auto key = dir.write("key.txt", "1 key space down\n2 key nosuchkey down\n");
    auto upper = dir.write("upper.txt", "3 key Escape down\n");
    struct Case {
        std::string args;
        int exitCode;
        std::string message;
    };
    const Case cases[] = {
        {"--script '" + dir.path().string() + "'", 2,
         dir.path().string() + ": cannot use the script: is a directory"},
        {"--script /dev/zero", 2, "/dev/zero: cannot use the script: is not a regular file"},
        {"--script '" + key.string() + "'", 2, "key.txt:2: no key is called \"nosuchkey\""},
        {"--script '" + upper.string() + "'", 2, "upper.txt:1: no key is called \"Escape\""},
        {"--start-time 9223372036854775807", 2, "--start-time needs milliseconds the clock"},
        {"--screenshot /dev/full", 1, "cannot write screenshot /dev/full: "},
        {"--gallery --screenshot /dev/full", 1, "cannot write screenshot /dev/full: "},
    };
    for (const Case& c : cases) {
        RunResult r = runGame("--headless --frames 3 --save-dir '" +
                              (dir.path() / "save").string() + "' " + c.args);
        EXPECT_EQ(r.exitCode, c.exitCode) << c.args << "\n" << r.output();
        EXPECT_TRUE(contains(r.output(), c.message)) << c.args << "\n" << r.output();
        EXPECT_FALSE(contains(r.output(), "screenshot written")) << r.output();
    }
}

TEST(GameExecutableTest, HelpVersionAndBadOptions) {
    RunResult help = runGame("--help");
    EXPECT_EQ(help.exitCode, 0);
    EXPECT_TRUE(contains(help.output(), "--headless"));
    RunResult version = runGame("--version");
    EXPECT_EQ(version.exitCode, 0);
    EXPECT_TRUE(contains(version.output(), std::string("lantern-dash ") + LD_VERSION));
    RunResult bad = runGame("--headless");
    EXPECT_EQ(bad.exitCode, 2);
    EXPECT_TRUE(contains(bad.output(), "--headless needs --frames N"));
}

}  // namespace
}  // namespace ld
