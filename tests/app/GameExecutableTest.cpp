#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdio>
#include <string>

#include "support/Subprocess.h"
#include "support/TempDir.h"

namespace ld {
namespace {

using test::runGame;
using test::RunResult;

bool contains(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

TEST(GameExecutableTest, AHeadlessRunPlaysItsScriptFrameByFrame) {
    test::TempDir dir;
    auto script = dir.write("tap.txt",
                            "# tap and hold the jump key\n"
                            "2 down 0 400 240\n"
                            "3 move 0 410 250\n"
                            "4 up 0 420 260\n"
                            "5 key space down\n"
                            "6 key space up\n"
                            "7 background\n"
                            "9 foreground\n");
    RunResult r =
        runGame("--headless --frames 64 --start-time 1000 --date 20261224 --seed 5 --script '" +
                script.string() + "'");
    EXPECT_EQ(r.exitCode, 0) << r.output();
    const char* expected[] = {"touch 0 began at (400, 240)",
                              "touch 0 moved at (410, 250)",
                              "touch 0 ended at (420, 260)",
                              "key space down",
                              "key space up",
                              "entered background",
                              "entered foreground"};
    size_t at = 0;
    for (const char* line : expected) {
        size_t found = r.output().find(line, at);
        ASSERT_NE(found, std::string::npos) << line << "\n" << r.output();
        at = found;
    }
    // 64 frames of 31.25 ms: exactly two seconds of virtual time.
    EXPECT_TRUE(contains(r.output(), "headless run: 64 frames, clock at 3000 ms")) << r.output();
}

TEST(GameExecutableTest, AMalformedScriptStopsTheRunBeforeItStarts) {
    test::TempDir dir;
    auto script = dir.write("bad.txt", "1 down 0 1 1\n# fine so far\n3 jump\n");
    RunResult r = runGame("--headless --frames 10 --script '" + script.string() + "'");
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_TRUE(contains(r.output(), "bad.txt:3: unknown event \"jump\"")) << r.output();
    EXPECT_FALSE(contains(r.output(), "headless run")) << r.output();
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
