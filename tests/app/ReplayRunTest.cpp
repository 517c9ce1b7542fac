#include <gtest/gtest.h>

#include <signal.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "run/replay/Replay.h"
#include "run/replay/Track.h"
#include "support/Subprocess.h"
#include "support/TempDir.h"

namespace ld::test {
namespace {

namespace fs = std::filesystem;

const std::string kReplayRepeatable =
    "--headless --start-time 1798070400000 --date 20261224 --seed 5";

using test::slurp;

// The runs recorded in a save folder, oldest first (the best-of copies left out).
std::vector<fs::path> recorded(const fs::path& save) {
    std::vector<fs::path> runs;
    std::error_code ec;
    for (const auto& e : fs::directory_iterator(save / "replays", ec)) {
        std::string name = e.path().filename().string();
        if (name.ends_with(".ldreplay") && !name.starts_with("best-")) {
            runs.push_back(e.path());
        }
    }
    std::sort(runs.begin(), runs.end());
    return runs;
}

class ReplayRunTest : public ::testing::Test {
protected:
    fs::path save(const std::string& name) const { return dir.path() / name; }
    fs::path script(const std::string& name, const std::string& text) const {
        return dir.write(name + ".script", text);
    }
    TempDir dir;
};

TEST_F(ReplayRunTest, EveryKindOfRunPlaysBackToItsRecordedEnd) {
    struct Case {
        const char* what;
        std::string args;
        std::string script;  // empty: none
        std::string shows;   // what `replay info` says of the last run (a headless end is one
                             // input event more: its quit)
        bool money = false;  // red packets for the offers
    };
    const Case cases[] = {
        {"a level, reached", "--run 4 --autoplay --frames 2200", "", "end: reached"},
        {"the endless mode over a map change", "--run endless --autoplay --frames 900", "",
         "run: endless"},
        {"the award map", "--run 101 --autoplay --frames 200", "", "run: level 101"},
        {"the tutorial from the first start", "--autoplay --frames 1100",
         "2 down 0 400 240\n3 up 0 400 240\n", "run: tutorial"},
        {"a novice revived with the offers taken",
         "--run 6 --autoplay --autoplay-skill novice "
         "--seed 8 --frames 1500",
         "", "deaths=1", true},
        {"paused and played on", "--run 4 --frames 300",
         "61 press space\n80 tap 6 close\n100 tap scene pause\n"
         "150 tap 7 no\n200 press j\n",
         "input events: 11,"},
        {"sent to the background", "--run 4 --frames 300",
         "40 press space\n80 background\n140 foreground\n", "input events: 5,"},
        {"two fingers on the controls", "--run 4 --frames 300",
         "50 down 1 700 80\n50 down 2 80 80\n52 up 1 700 80\n53 up 2 80 80\n", "input events: 5,"},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fs::path s = save("save" + std::to_string(++n));
        if (c.money) {
            ASSERT_EQ(
                runTool("save set KeyRedBag 90000 --save-dir " + shellQuote(s.string())).exitCode,
                0);
        }
        std::string args =
            kReplayRepeatable + " " + c.args + " --save-dir " + shellQuote(s.string());
        if (!c.script.empty()) {
            args += " --script " + shellQuote(script("s" + std::to_string(n), c.script).string());
        }
        RunResult played = runGame(args);
        ASSERT_EQ(played.exitCode, 0) << played.output();
        std::vector<fs::path> runs = recorded(s);
        ASSERT_FALSE(runs.empty());
        for (const fs::path& run : runs) {
            RunResult check = runTool("replay check " + shellQuote(run.string()));
            EXPECT_EQ(check.exitCode, 0) << run << "\n" << check.output();
            EXPECT_NE(check.out.find("reproduced"), std::string::npos) << check.output();
        }
        RunResult info = runTool("replay info " + shellQuote(runs.back().string()));
        EXPECT_EQ(info.exitCode, 0) << info.output();
        EXPECT_EQ(info.out.find("end: none"), std::string::npos) << "every run ended\n" << info.out;
        EXPECT_NE(info.out.find(c.shows), std::string::npos) << info.out;
    }
}

TEST_F(ReplayRunTest, TheNewestTwentyRunsAreKeptEvenWhenTheirNamesShareAMillisecond) {
    // Headless games at one start time name their runs alike ("-2", "-3", …, a freed name
    // again). Run k plays k frames more than the first, so its replay tells which it was.
    fs::path s = save("save");
    size_t first = 0;
    for (int run = 1; run <= 22; ++run) {
        ASSERT_EQ(runGame(kReplayRepeatable + " --run 4 --frames " + std::to_string(2 + run) +
                          " --save-dir " + shellQuote(s.string()))
                      .exitCode,
                  0);
        if (run == 1) {
            auto one = Replay::load(recorded(s).at(0).string());
            ASSERT_TRUE(one) << one.error().text();
            first = one->frames.size();
        }
    }
    std::vector<size_t> kept;
    for (const fs::path& p : recorded(s)) {
        auto r = Replay::load(p.string());
        ASSERT_TRUE(r) << r.error().text();
        kept.push_back(r->frames.size());
    }
    std::sort(kept.begin(), kept.end());
    std::vector<size_t> newest;
    for (size_t run = 3; run <= 22; ++run) {
        newest.push_back(first + run - 1);
    }
    EXPECT_EQ(kept, newest) << "runs 3 to 22, by their frames";
}

TEST_F(ReplayRunTest, ARunCutShortDumpsTheSameStateWhenPlayedBack) {
    fs::path s = save("save");
    fs::path input = script("cut",
                            "40 press space\n60 press j\n90 down 1 700 100\n"
                            "92 up 1 700 100\n120 background\n150 foreground\n");
    fs::path first = dir.path() / "recorded.json";
    fs::path second = dir.path() / "played.json";
    RunResult played = runGame(kReplayRepeatable + " --run 4 --frames 200 --save-dir " +
                               shellQuote(s.string()) + " --script " + shellQuote(input.string()) +
                               " --dump " + shellQuote(first.string()));
    ASSERT_EQ(played.exitCode, 0) << played.output();
    std::vector<fs::path> runs = recorded(s);
    ASSERT_EQ(runs.size(), 1u);
    std::string saved = slurp(s / "store.db");
    RunResult again = runGame("--headless --replay " + shellQuote(runs[0].string()) + " --dump " +
                              shellQuote(second.string()));
    ASSERT_EQ(again.exitCode, 0) << again.output();
    EXPECT_NE(again.out.find("replay: reproduced: ended frames="), std::string::npos)
        << again.output();
    EXPECT_EQ(slurp(first), slurp(second));
    EXPECT_EQ(slurp(s / "store.db"), saved) << "a replay never writes the save";
    EXPECT_EQ(recorded(s).size(), 1u) << "nor records itself";

    // Its input as a script is the script that drove it.
    RunResult asScript = runTool("replay to-script " + shellQuote(runs[0].string()));
    ASSERT_EQ(asScript.exitCode, 0) << asScript.output();
    for (const char* line : {"\n40 key space down\n41 key space up\n", "\n90 down 1 700 100\n",
                             "\n120 background\n150 foreground\n"}) {
        EXPECT_NE(asScript.out.find(line), std::string::npos) << line << asScript.out;
    }
}

TEST_F(ReplayRunTest, AReplayOfOtherContentIsRefusedAndOfAnotherVersionPlaysWithAWarning) {
    fs::path s = save("save");
    ASSERT_EQ(runGame(kReplayRepeatable + " --run 4 --autoplay --frames 120 --save-dir " +
                      shellQuote(s.string()))
                  .exitCode,
              0);
    std::string bytes = slurp(recorded(s).at(0));
    auto edited = [&](const std::string& line, const std::string& to) {
        std::string b = bytes;
        size_t at = b.find("\n" + line + " ") + 1;
        b.replace(at, b.find('\n', at) - at, line + " " + to);
        return dir.write(line + to + ".ldreplay", b);
    };
    fs::path older = edited("game", "0.0.9%20(commit%20f00d)");
    RunResult warned = runGame("--headless --replay " + shellQuote(older.string()));
    EXPECT_EQ(warned.exitCode, 0) << warned.output();
    EXPECT_NE(warned.err.find("was recorded by lantern-dash 0.0.9 (commit f00d); the content is "
                              "the same, so it plays"),
              std::string::npos)
        << warned.err;

    std::string foreign = slurp(older);
    size_t at = foreign.find("\ncontent ") + 9;
    foreign.replace(at, 16, "ffffffffffffffff");
    fs::path other = dir.write("other.ldreplay", foreign);
    RunResult refused = runGame("--headless --replay " + shellQuote(other.string()));
    EXPECT_EQ(refused.exitCode, 2) << refused.output();
    EXPECT_NE(refused.err.find("was recorded by lantern-dash 0.0.9 (commit f00d) on other content"),
              std::string::npos)
        << refused.err;
    RunResult check = runTool("replay check " + shellQuote(other.string()));
    EXPECT_EQ(check.exitCode, 2) << check.output();

    RunResult missing = runGame("--headless --replay " + shellQuote((s / "nothing").string()));
    EXPECT_EQ(missing.exitCode, 2);
    EXPECT_NE(missing.err.find("is not a replay file"), std::string::npos) << missing.err;
}

// A run (the endless mode, or a campaign level sent to the background at frame 150, where it
// stays) played by the autoplay until `signal` reaches it, once its replay holds a few
// seconds (and a level's track its first); what it wrote to standard error.
std::string playUntil(const fs::path& save, const fs::path& err, int signal,
                      const std::string& run = "endless") {
    std::string saveDir = save.string();
    fs::path script = save.parent_path() / "background.txt";
    std::ofstream(script) << "150 background\n";
    const bool level = run != "endless";
    pid_t pid = fork();
    if (pid == 0) {
        FILE* null = std::fopen("/dev/null", "w");
        FILE* errors = std::fopen(err.c_str(), "w");
        dup2(fileno(null), 1);
        dup2(fileno(errors), 2);
        if (level) {
            execl(LD_GAME_PATH, LD_GAME_PATH, "--headless", "--start-time", "1798070400000",
                  "--date", "20261224", "--run", run.c_str(), "--autoplay", "--script",
                  script.c_str(), "--frames", "100000000", "--save-dir", saveDir.c_str(),
                  static_cast<char*>(nullptr));
        } else {
            execl(LD_GAME_PATH, LD_GAME_PATH, "--headless", "--start-time", "1798070400000",
                  "--date", "20261224", "--run", "endless", "--autoplay", "--frames", "10000000",
                  "--save-dir", saveDir.c_str(), static_cast<char*>(nullptr));
        }
        _exit(127);
    }
    bool grown = false;
    for (int i = 0; i < 400 && !grown; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        std::vector<fs::path> runs = recorded(save);
        std::error_code ec;
        grown = !runs.empty() && fs::file_size(runs[0], ec) > 4096 &&
                (!level || fs::file_size(Track::beside(runs[0]), ec) > 100);
    }
    // To the main thread, where the game runs.
    syscall(SYS_tgkill, pid, pid, signal);
    waitpid(pid, nullptr, 0);
    return grown ? slurp(err) : std::string("the replay never grew");
}

TEST_F(ReplayRunTest, ACrashReportNamesTheReplayOfTheRunSoFar) {
    fs::path s = save("save");
    std::string err = playUntil(s, dir.path() / "err.txt", SIGSEGV);
    ASSERT_NE(err.find("crashed on signal 11"), std::string::npos) << err;
    ASSERT_FALSE(recorded(s).empty());
    fs::path run = recorded(s).at(0);
    EXPECT_NE(err.find("SIGSEGV (invalid memory access)\nthe run so far: " + run.string() + "\n"),
              std::string::npos)
        << err;
}

TEST_F(ReplayRunTest, AKilledGameLeavesAReplayOfItsRunSoFar) {
    fs::path s = save("save");
    std::string err = playUntil(s, dir.path() / "err.txt", SIGKILL);
    ASSERT_EQ(err.find("the replay never grew"), std::string::npos);
    fs::path run = recorded(s).at(0);
    RunResult info = runTool("replay info " + shellQuote(run.string()));
    ASSERT_EQ(info.exitCode, 0) << info.output();
    EXPECT_NE(info.out.find("end: none (the game was stopped during the run)"), std::string::npos)
        << info.out;
    RunResult check = runTool("replay check " + shellQuote(run.string()));
    EXPECT_EQ(check.exitCode, 0) << check.output();
}

TEST_F(ReplayRunTest, AKilledLevelsRunLeavesItsTrackButForTheLastSecond) {
    fs::path s = save("save");
    std::string err = playUntil(s, dir.path() / "err.txt", SIGKILL, "4");
    ASSERT_EQ(err.find("the replay never grew"), std::string::npos);
    fs::path run = recorded(s).at(0);
    auto track = Track::load(Track::beside(run));
    ASSERT_TRUE(track) << track.error().text();
    // 149 frames stepped before the background: the whole seconds of them.
    EXPECT_EQ(track->samples.size(), 128u);
    EXPECT_EQ(track->samples.back().map, 4);
    EXPECT_GT(track->samples.back().distance, 0);
}

}  // namespace
}  // namespace ld::test
