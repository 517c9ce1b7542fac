#include "platform/app/SessionLog.h"

#include <gtest/gtest.h>

#include <csignal>
#include <string>

#include "platform/core/Log.h"
#include "support/Subprocess.h"
#include "support/TempDir.h"
#include "support/Text.h"

namespace ld {
namespace {

namespace fs = std::filesystem;
using test::shellQuote;

using test::slurp;

using test::contains;

// A windowed session on SDL's dummy drivers, with its state and save in a temporary folder.
// It is stopped by `signal` once its own log (the one naming its pid: an earlier session's
// may still be there) shows it set up its sound, or holds `awaited` when one is given.
// SIGTERM is SDL's quit.
struct Session {
    test::RunResult run;
    int exitStatus = -1;  // as the shell tells it: 128 + the signal when one ended it
};

Session windowedSession(const test::TempDir& home, int signal,
                        const std::string& audioDriver = "dummy",
                        const std::string& awaited = "audio: |no sound") {
    fs::path log = home.path() / "state/lantern-dash" / Log::kFileName;
    std::string script = "XDG_STATE_HOME=" + shellQuote((home.path() / "state").string()) +
                         " XDG_CONFIG_HOME=" + shellQuote((home.path() / "config").string()) +
                         " SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=" + shellQuote(audioDriver) + " " +
                         shellQuote(LD_GAME_PATH) + " --save-dir " +
                         shellQuote((home.path() / "save").string()) +
                         " & pid=$!\n"
                         "i=0; until grep -q \"pid $pid\" " +
                         shellQuote(log.string()) + " 2>/dev/null && grep -qE " +
                         shellQuote(awaited) + " " + shellQuote(log.string()) +
                         " || [ $i -ge 400 ]; do sleep 0.05; i=$((i+1)); done\n"
                         // To the main thread: sent to the process, a signal may land on
                         // SDL's audio thread, whose stack holds none of the game's functions.
                         "python3 -c 'import ctypes, sys; p = int(sys.argv[1]); "
                         "sys.exit(ctypes.CDLL(None).tgkill(p, p, " +
                         std::to_string(signal) + "))' $pid; wait $pid; echo \"exit $?\"\n";
    Session s;
    s.run = test::runShell(script);
    size_t at = s.run.out.rfind("exit ");
    if (at != std::string::npos) {
        s.exitStatus = std::stoi(s.run.out.substr(at + 5));
    }
    return s;
}

TEST(SessionLogTest, AWindowedSessionLogsItsSetupToTheStateFolder) {
    struct Case {
        const char* audioDriver;
        const char* audioLine;
    };
    const Case cases[] = {{"dummy", "] audio: SDL driver dummy, "},
                          {"no-such-driver", "] warning: no sound: "}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.audioDriver);
        test::TempDir home;
        Session s = windowedSession(home, SIGTERM, c.audioDriver);
        EXPECT_EQ(s.exitStatus, 0) << s.run.output();
        std::string log = slurp(home.path() / "state/lantern-dash" / Log::kFileName);
        const std::string expected[] = {
            std::string("] lantern-dash ") + LD_VERSION + " (",
            "] resources: ",
            "] save: " + (home.path() / "save/store.db").string() + "\n",
            "] video: SDL driver dummy, renderer ",
            c.audioLine,
            "] session ended\n",
        };
        for (const std::string& line : expected) {
            EXPECT_TRUE(contains(log, line)) << line << "\n" << log;
        }
        // The window as it was left, for the next start.
        EXPECT_EQ(slurp(home.path() / "config/lantern-dash/window.conf"),
                  "# The game's window as it was left; written by Lantern Dash.\n"
                  "fullscreen = no\nwidth = 800\nheight = 480\n");
    }
}

// The box of a refused bindings file holds the game, but not against a quit.
TEST(SessionLogTest, SigtermEndsTheGameWhileAMessageBoxIsUp) {
    test::TempDir home;
    (void)home.write("config/lantern-dash/bindings.conf", "jump = spcae\n");
    Session s = windowedSession(home, SIGTERM, "dummy", "message box up");
    EXPECT_EQ(s.exitStatus, 0) << s.run.output();
    std::string log = slurp(home.path() / "state/lantern-dash" / Log::kFileName);
    EXPECT_TRUE(contains(log, "] message box up: Lantern Dash\n")) << log;
    EXPECT_TRUE(contains(log, "] session ended\n")) << log;
}

TEST(SessionLogTest, ACrashIsReportedInTheStateFolderAndToldAtTheNextStart) {
    test::TempDir home;
    Session crashed = windowedSession(home, SIGSEGV);
    EXPECT_EQ(crashed.exitStatus, 128 + SIGSEGV) << crashed.run.output();
    fs::path dir = home.path() / "state/lantern-dash";
    fs::path report;
    for (const auto& e : fs::directory_iterator(dir)) {
        if (e.path().extension() == ".txt") {
            report = e.path();
        }
    }
    ASSERT_FALSE(report.empty()) << crashed.run.output();
    std::string text = slurp(report);
    EXPECT_TRUE(text.starts_with("lantern-dash " LD_VERSION " (")) << text;
    EXPECT_TRUE(contains(text, "crashed on signal 11 SIGSEGV")) << text;
    // The game exports its symbols, so the backtrace names its own functions.
    EXPECT_TRUE(contains(text, "lantern-dash(_ZN2ld")) << text;
    EXPECT_TRUE(contains(crashed.run.err, "crash report written to " + report.string()))
        << crashed.run.err;

    const std::string told = "the last session crashed; its report is " + report.string();
    Session next = windowedSession(home, SIGTERM);
    EXPECT_EQ(next.exitStatus, 0) << next.run.output();
    EXPECT_TRUE(contains(next.run.err, told)) << next.run.output();
    EXPECT_TRUE(contains(slurp(dir / Log::kFileName), told));
    // The crashed session's log moved along with its report in it.
    EXPECT_TRUE(contains(slurp(dir / "lantern-dash.1.log"), "crashed on signal 11"));

    Session third = windowedSession(home, SIGTERM);
    EXPECT_FALSE(contains(third.run.err, "the last session crashed")) << third.run.output();
}

TEST(SessionLogTest, AHeadlessRunLeavesTheStateFolderAlone) {
    test::TempDir home;
    test::RunResult r =
        test::runShell("XDG_STATE_HOME=" + shellQuote((home.path() / "state").string()) + " " +
                       shellQuote(LD_GAME_PATH) + " --headless --frames 2 --save-dir " +
                       shellQuote((home.path() / "save").string()));
    EXPECT_EQ(r.exitCode, 0) << r.output();
    EXPECT_FALSE(fs::exists(home.path() / "state")) << r.output();
    EXPECT_TRUE(contains(r.err, "lantern-dash " LD_VERSION " (")) << r.err;
    EXPECT_TRUE(contains(r.err, "save: " + (home.path() / "save/store.db").string())) << r.err;
}

TEST(SessionLogTest, TheStateFolderFollowsTheXdgRules) {
    const char* oldXdg = std::getenv("XDG_STATE_HOME");
    std::string savedXdg = oldXdg ? oldXdg : "";
    std::string home = std::getenv("HOME") ? std::getenv("HOME") : ".";
    setenv("XDG_STATE_HOME", "/state/xdg", 1);
    EXPECT_EQ(SessionLog::stateDirectory(), fs::path("/state/xdg/lantern-dash"));
    // A relative XDG_STATE_HOME is ignored, as the XDG rules say.
    setenv("XDG_STATE_HOME", "relative", 1);
    EXPECT_EQ(SessionLog::stateDirectory(), fs::path(home) / ".local/state/lantern-dash");
    unsetenv("XDG_STATE_HOME");
    EXPECT_EQ(SessionLog::stateDirectory(), fs::path(home) / ".local/state/lantern-dash");
    oldXdg ? setenv("XDG_STATE_HOME", savedXdg.c_str(), 1) : unsetenv("XDG_STATE_HOME");
}

}  // namespace
}  // namespace ld
