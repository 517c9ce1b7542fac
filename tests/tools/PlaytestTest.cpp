/*
 * Drives the tool's "playtest", "soak" and "kill-loop" commands as child processes and checks
 * their exit codes, their printed text and the files they leave. Exit code 0 means the command's
 * checks held, 1 that a check failed, such as a level never beaten or outside its band, and 2 that
 * the arguments or the bands file could not be used. Reports are looked for on standard output and
 * complaints on standard error. Several expectations rest on exact frame counts and times of
 * seeded runs, so a change to the game or to the playing machine can move them.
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

// Returns the whole file as text. A file that cannot be opened gives an empty string, so the
// caller's search for expected text then fails.
std::string readFile(const std::filesystem::path& p) {
    std::ifstream in(p);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// "--seeds 2" is a number of runs per level, and "1-2" is a range of levels. The JSON goes to
// standard output while the Markdown page is written to its own file in the same run.
TEST(PlaytestTest, EachLevelIsPlayedOncePerSeedAndReportedInARow) {
    test::TempDir dir;
    std::filesystem::path page = dir.path() / "playtest.md";
    RunResult r =
        runTool("playtest --seeds 2 --json --markdown " + shellQuote(page.string()) + " 1-2");
    ASSERT_EQ(r.exitCode, 0) << r.output();
    for (const char* level : {"\"level\": \"1\"", "\"level\": \"2\""}) {
        // The counts are searched for from the level's own entry onwards, so level 1's counts
        // cannot answer for level 2.
        size_t at = r.out.find(level);
        ASSERT_NE(at, std::string::npos) << level << "\n" << r.out;
        EXPECT_NE(r.out.find("\"runs\": 2,\n      \"reached\": 2,", at), std::string::npos)
            << r.out;
    }
    EXPECT_NE(r.out.find("\"outcome\": \"reached\""), std::string::npos);
    std::string md = readFile(page);
    // The row starts with level 1, its 2 runs and the 2 that reached the targets.
    EXPECT_NE(md.find("| 1 | 2 | 2 |"), std::string::npos) << md;
    EXPECT_NE(md.find("lantern-tool playtest --seeds 2 --json --markdown"), std::string::npos)
        << "the page says how it was made";
}

// What CI checks: each run's replay kept by level and seed (not the track beside it), each
// playing back to its recorded end.
TEST(PlaytestTest, TheReplaysKeptAreEachRunsReplayAndReproduce) {
    test::TempDir dir;
    RunResult r = runTool("playtest --seeds 2 --replays " + shellQuote(dir.path().string()) + " 1");
    ASSERT_EQ(r.exitCode, 0) << r.output();
    int kept = 0;
    for (const auto& e : std::filesystem::directory_iterator(dir.path())) {
        ++kept;
        RunResult check = runTool("replay check " + shellQuote(e.path().string()));
        EXPECT_EQ(check.exitCode, 0) << e.path() << "\n" << check.output();
    }
    // Exactly one file per seed: an extra file kept beside a replay would raise the count, and a
    // missing replay would lower it.
    EXPECT_EQ(kept, 2);
    EXPECT_TRUE(std::filesystem::exists(dir.path() / "level-1-seed-2.ldreplay"));
}

// Level 3 fails the command, but the endless run given with it must not be reported as unbeaten.
TEST(PlaytestTest, ALevelNeverBeatenFailsTheCommand) {
    // Forty frames are too few to reach any target.
    RunResult r = runTool("playtest --seeds 1 --frames 40 3 endless");
    EXPECT_EQ(r.exitCode, 1) << r.output();
    EXPECT_NE(r.err.find("level 3 was never beaten"), std::string::npos) << r.err;
    EXPECT_EQ(r.err.find("level endless"), std::string::npos) << "endless has no targets";
    EXPECT_NE(r.out.find("3           1        0"), std::string::npos) << r.out;
}

TEST(PlaytestTest, APersonPlaysWorseThanTheMachineAndTheSameSeedsTheSameWay) {
    // Level 5's two-column gaps take a person's late or missed presses.
    RunResult person = runTool("playtest --skill novice --seeds 6 --json 5");
    ASSERT_EQ(person.exitCode, 0) << person.output();
    // The same command is run again and its whole output compared, so the novice's mistakes must
    // come from the seed and not from the clock or other chance.
    EXPECT_EQ(runTool("playtest --skill novice --seeds 6 --json 5").out, person.out);
    RunResult machine = runTool("playtest --seeds 6 --json 5");
    ASSERT_EQ(machine.exitCode, 0) << machine.output();
    EXPECT_NE(person.out.find("\"skill\": \"novice\""), std::string::npos) << person.out;
    EXPECT_NE(machine.out.find("\"runs\": 6,\n      \"reached\": 6,"), std::string::npos)
        << machine.out;
    // Only a full six out of six is ruled out. The exact number is left open so that small changes
    // of level or skill do not break the test.
    EXPECT_EQ(person.out.find("\"runs\": 6,\n      \"reached\": 6,"), std::string::npos)
        << "the novice falls somewhere\n"
        << person.out;
}

TEST(PlaytestTest, ALevelOutsideItsBandFailsTheCurveCheck) {
    test::TempDir dir;
    struct Case {
        const char* bands;
        const char* args;  // seed 1 of each level; level 3 takes 2135 frames, level 4 2108
        int exitCode;
        const char* says;  // on stderr; empty: nothing of the bands
    };
    const Case cases[] = {
        {"1-20 96 100\n", "1", 0, ""},
        {"# the expert must fall\n1 0 50\n", "1", 1,
         "level 1: 100 % of runs reached the targets, outside its band of 0-50 %"},
        {"rise 10\n", "--frames 2120 3-4", 1,
         "level 4: 100 % of runs reached the targets, 100 points more than level 3 (at most 10"},
        {"rise 10\n", "--frames 2120 4 3", 1, ""},  // not one level after the other
        {"1 50\n", "1", 2, "bands.txt:1: not \"LEVEL LEAST MOST\""},
        {"\n1 60 40\n", "1", 2, "bands.txt:2: the band must be two percentages"},
        {"unfair -1\n", "1", 2, "bands.txt:1: \"unfair\" needs one whole number"},
        {"time 1 40 60\n", "1", 0, ""},
        {"time 1-2 10 20\n", "1", 1,
         "level 1: the targets took 49.5 s (median), outside its time band of 10-20 s"},
        {"time 1 20 10\n", "1", 2, "bands.txt:1: the time band must be two whole seconds"},
        {"time 21 1 2\n", "1", 2, "bands.txt:1: not \"time LEVEL LEAST MOST\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bands);
        std::filesystem::path bands = dir.path() / "bands.txt";
        // The temporary stream closes at the end of this statement, so the text is on disk before
        // the tool starts. Opening it also empties the file left by the previous case.
        std::ofstream(bands) << c.bands;
        RunResult r =
            runTool("playtest --seeds 1 --bands " + shellQuote(bands.string()) + " " + c.args);
        EXPECT_EQ(r.exitCode, c.exitCode) << r.output();
        // An empty text does not mean success: it only requires that the bands are not what the
        // tool complains about.
        if (*c.says) {
            EXPECT_NE(r.err.find(c.says), std::string::npos) << r.err;
        } else {
            EXPECT_EQ(r.err.find("band"), std::string::npos) << r.err;
            EXPECT_EQ(r.err.find("points more"), std::string::npos) << r.err;
        }
    }
    // A bands file that is named but absent is an error with exit code 2, not a run without bands.
    RunResult missing = runTool("playtest --seeds 1 --bands " +
                                shellQuote((dir.path() / "none.txt").string()) + " 1");
    EXPECT_EQ(missing.exitCode, 2);
    EXPECT_NE(missing.err.find("cannot read"), std::string::npos) << missing.err;
}

// A script stands in for the game and yields one unfair death for each of the two seeds. The
// deaths alone leave the exit code at 0; only the "unfair 0" line in a bands file turns them into
// a failure.
TEST(PlaytestTest, UnfairDeathsAreCountedPerLevelAndCanFailTheCurve) {
    const std::string game = std::string(LD_TEST_FIXTURES) + "/playtest/unfair-game.sh";
    RunResult r =
        runTool("playtest --skill average --seeds 2 --json --game " + shellQuote(game) + " 1");
    ASSERT_EQ(r.exitCode, 0) << r.output();
    EXPECT_NE(r.out.find("\"unfair_deaths\": 2,"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("\"fair\": false,\n          \"least_seen_ms\": 219"), std::string::npos)
        << r.out;
    RunResult table =
        runTool("playtest --skill average --seeds 2 --game " + shellQuote(game) + " 1");
    EXPECT_NE(table.out.find("projectile at column 40 ×2 (unfair: seen 219 ms)"), std::string::npos)
        << table.out;
    test::TempDir dir;
    std::filesystem::path bands = dir.path() / "bands.txt";
    std::ofstream(bands) << "unfair 0\n";
    RunResult checked = runTool("playtest --skill average --seeds 2 --bands " +
                                shellQuote(bands.string()) + " --game " + shellQuote(game) + " 1");
    EXPECT_EQ(checked.exitCode, 1);
    EXPECT_NE(checked.err.find("level 1: 2 unfair deaths (at most 0"), std::string::npos)
        << checked.err;
}

// A backward range, zero seeds, an unknown role, a word that is no level and an unknown skill must
// all end in the usage text.
TEST(PlaytestTest, BadArgumentsAreRefused) {
    for (const char* args : {"5-2", "--seeds 0 1", "--role 4 1", "sometimes", "--skill pro 1"}) {
        RunResult r = runTool(std::string("playtest ") + args);
        EXPECT_EQ(r.exitCode, 2) << args;
        EXPECT_NE(r.err.find("usage: lantern-tool playtest"), std::string::npos) << r.err;
    }
}

TEST(SoakTest, AnEndlessRunChainsMapsAndKeepsItsMemory) {
#ifdef __SANITIZE_ADDRESS__
    // ASan keeps freed memory in a quarantine that grows to 256 MB by default, which is not
    // the game's memory; a small one lets the check see the game (as CI's soak does).
    const char* asan = std::getenv("ASAN_OPTIONS");
    // The options already set are copied before setenv replaces them. Ours goes last because ASan
    // lets a later setting override an earlier one. The tool inherits the variable as a child
    // process.
    std::string options = std::string(asan ? asan : "") + ":quarantine_size_mb=4";
    ::setenv("ASAN_OPTIONS", options.c_str(), 1);
#endif
    // The run must last long enough to print its minute 2 line, so lowering the frame count can
    // lose the text searched for below.
    RunResult r = runTool("soak --frames 9600 --baseline 1 --joins 3");
    EXPECT_EQ(r.exitCode, 0) << r.output();
    EXPECT_NE(r.out.find("minute   2: resident"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find(": ok"), std::string::npos) << r.out;
}

TEST(KillLoopTest, KilledRunsLeaveTheSaveWhole) {
    RunResult r = runTool("kill-loop --runs 6 --seed 3");
    EXPECT_EQ(r.exitCode, 0) << r.output();
    EXPECT_NE(r.out.find("kill-loop: 6 runs on one save"), std::string::npos) << r.out;
}

// Plain text in place of the database must be reported as moved aside and must fail the command,
// even though the run itself could go on with a new save.
TEST(KillLoopTest, ABrokenSaveIsCaught) {
    test::TempDir dir;
    std::ofstream(dir.path() / "store.db") << "not a database at all";
    RunResult r = runTool("kill-loop --runs 1 --save-dir " + shellQuote(dir.path().string()));
    EXPECT_EQ(r.exitCode, 1) << r.output();
    EXPECT_NE(r.output().find("moved aside"), std::string::npos) << r.output();
}

}  // namespace
}  // namespace ld
