/*
 * Drives three long-running commands of the tool, playtest, soak and kill-loop, with small
 * settings and checks their exit codes and parts of their reports. The playtest cases cover a won
 * level, a level that cannot be won in the time given, and refused arguments; exit code 1 means a
 * failed result and 2 a bad command line. The soak case changes an environment variable for the
 * child process and puts it back afterwards, while the cases that need files use temporary
 * folders.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "support/Subprocess.h"
#include "support/TempDir.h"

namespace ld {
namespace {

using test::RunResult;
using test::runTool;
using test::shellQuote;

std::string readFile(const std::filesystem::path& p) {
    std::ifstream in(p);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

TEST(PlaytestTest, EachLevelIsPlayedOncePerSeedAndReportedInARow) {
    test::TempDir dir;
    std::filesystem::path page = dir.path() / "playtest.md";
    RunResult r =
        runTool("playtest --seeds 2 --json --markdown " + shellQuote(page.string()) + " 1-2");
    ASSERT_EQ(r.exitCode, 0) << r.output();
    for (const char* level : {"\"level\": \"1\"", "\"level\": \"2\""}) {
        // The search for the counts starts at the level's own entry, so level 2 cannot be
        // satisfied by the numbers of level 1 before it.
        size_t at = r.out.find(level);
        ASSERT_NE(at, std::string::npos) << level << "\n" << r.out;
        EXPECT_NE(r.out.find("\"runs\": 2,\n      \"reached\": 2,", at), std::string::npos)
            << r.out;
    }
    EXPECT_NE(r.out.find("\"outcome\": \"reached\""), std::string::npos);
    std::string md = readFile(page);
    // Level 1, two runs, two of them reached.
    EXPECT_NE(md.find("| 1 | 2 | 2 |"), std::string::npos) << md;
    EXPECT_NE(md.find("lantern-tool playtest --seeds 2 --json --markdown"), std::string::npos)
        << "the page says how it was made";
}

TEST(PlaytestTest, ALevelNeverBeatenFailsTheCommand) {
    // Forty frames are too few to reach any target.
    RunResult r = runTool("playtest --seeds 1 --frames 40 3 endless");
    EXPECT_EQ(r.exitCode, 1) << r.output();
    EXPECT_NE(r.err.find("level 3 was never beaten"), std::string::npos) << r.err;
    EXPECT_EQ(r.err.find("level endless"), std::string::npos) << "endless has no targets";
    // Level 3, one run, none reached: the row is still printed when the command fails.
    EXPECT_NE(r.out.find("3           1        0"), std::string::npos) << r.out;
}

TEST(PlaytestTest, BadArgumentsAreRefused) {
    // In turn a range that runs backwards, a seed count of zero, a role out of range and a word
    // that names no level.
    for (const char* args : {"5-2", "--seeds 0 1", "--role 4 1", "sometimes"}) {
        RunResult r = runTool(std::string("playtest ") + args);
        EXPECT_EQ(r.exitCode, 2) << args;
        EXPECT_NE(r.err.find("usage: lantern-tool playtest"), std::string::npos) << r.err;
    }
}

TEST(SoakTest, AnEndlessRunChainsMapsAndKeepsItsMemory) {
    // Under AddressSanitizer freed memory waits in its quarantine (256 MB by default), which
    // grows the resident size until full however flat the game's own memory is: a small one
    // shows the game's, as the hour's soak does.
    const char* was = std::getenv("ASAN_OPTIONS");
    // Copied now, because the setenv call below may invalidate the pointer from getenv. After
    // that, only whether it was null is still used.
    std::string saved = was ? was : "";
    // The child inherits this value. Options are separated by colons, so "a=1" becomes
    // "a=1:quarantine_size_mb=4" and the caller's own settings are kept.
    setenv("ASAN_OPTIONS", (saved + (saved.empty() ? "" : ":") + "quarantine_size_mb=4").c_str(),
           1);
    RunResult r = runTool("soak --frames 3840 --baseline 1 --joins 3");
    // Restored before any check is made. A variable that was not set is removed again, not left
    // behind as an empty one.
    if (was) {
        setenv("ASAN_OPTIONS", saved.c_str(), 1);
    } else {
        unsetenv("ASAN_OPTIONS");
    }
    EXPECT_EQ(r.exitCode, 0) << r.output();
    EXPECT_NE(r.out.find("minute   2: resident"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find(": ok"), std::string::npos) << r.out;
}

TEST(KillLoopTest, KilledRunsLeaveTheSaveWhole) {
    RunResult r = runTool("kill-loop --runs 6 --seed 3");
    EXPECT_EQ(r.exitCode, 0) << r.output();
    EXPECT_NE(r.out.find("kill-loop: 6 runs on one save"), std::string::npos) << r.out;
}

TEST(KillLoopTest, ABrokenSaveIsCaught) {
    test::TempDir dir;
    // The temporary stream closes at the end of the statement, so the text is on disk before the
    // tool opens the folder.
    std::ofstream(dir.path() / "store.db") << "not a database at all";
    RunResult r = runTool("kill-loop --runs 1 --save-dir " + shellQuote(dir.path().string()));
    EXPECT_EQ(r.exitCode, 1) << r.output();
    EXPECT_NE(r.output().find("moved aside"), std::string::npos) << r.output();
}

}  // namespace
}  // namespace ld
