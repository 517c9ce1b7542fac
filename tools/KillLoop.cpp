// lantern-tool kill-loop: headless runs with the autoplay on one real save, each killed with
// SIGKILL at a random moment; after every kill the save must open as it is, pass SQLite's
// integrity check, and hold no committed value lower than before.
#include <charconv>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <string>
#include <thread>
#include <vector>

#include "data/StoreKeys.h"
#include "platform/core/Random.h"
#include "platform/store/KeyValueStore.h"
#include "tools/ChildProcess.h"
#include "tools/Command.h"

namespace tool {
namespace {

namespace fs = std::filesystem;
using Steady = std::chrono::steady_clock;

const char* const kKillLoopUsage = "[--runs N] [--seed S] [--save-dir DIR] [--game PATH]";

// Accepts a string only when the whole of it is one decimal number that fits an int: "12" passes,
// while "", "12x" and "99999999999" fail. out can already hold 12 when "12x" fails, so use it only
// after a true result.
bool toInt(const std::string& s, int& out) {
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return !s.empty() && ec == std::errc() && end == s.data() + s.size();
}

// What a run may only ever raise: the red packets, the levels finished, the ranking.
struct Committed {
    int redBag = 0;
    int levels = 0;
    int ranking[4] = {};

    // Returns the first value that dropped, as text, or an empty string when nothing did. Equal
    // values pass, since a run killed early may have committed nothing. With ranking {50, 30, 0,
    // 0} before and {50, 20, 0, 0} now, the result is "ranking place 2 30 -> 20".
    [[nodiscard]] std::string below(const Committed& before) const {
        if (redBag < before.redBag) {
            return "red packets " + std::to_string(before.redBag) + " -> " + std::to_string(redBag);
        }
        if (levels < before.levels) {
            return "levels finished " + std::to_string(before.levels) + " -> " +
                   std::to_string(levels);
        }
        for (int i = 0; i < 4; ++i) {
            if (ranking[i] < before.ranking[i]) {
                return "ranking place " + std::to_string(i + 1) + " " +
                       std::to_string(before.ranking[i]) + " -> " + std::to_string(ranking[i]);
            }
        }
        return {};
    }
};

// Opens the save as the game would; empty `problem` when it opens clean. A save the game itself
// found broken and moved aside counts as broken too.
Committed readSave(const fs::path& dir, std::string& problem) {
    // The early returns below hand back zeros, which would look like a fall in every value, so
    // callers must test problem before they compare.
    Committed c;
    std::error_code ec;
    // This scan comes before the open, which may itself move a file aside and is reported
    // separately. Passing ec makes a folder that does not exist yet count as empty instead of
    // throwing. A leftover broken file in a folder given with --save-dir stops the command before
    // its first kill.
    for (const auto& entry : fs::directory_iterator(dir, ec)) {
        if (entry.path().filename().string().rfind("store.db.broken-", 0) == 0) {
            problem = "the game moved a broken save aside: " + entry.path().string();
            return c;
        }
    }
    auto store = ld::KeyValueStore::open(dir / ld::KeyValueStore::kFileName);
    if (!store->movedAside().empty()) {
        problem =
            "the save could not be opened and was moved aside to " + store->movedAside().string();
        return c;
    }
    if (!store->isPersistent()) {
        problem = "the save could not be used";
        return c;
    }
    // SQLite answers "ok" when it finds nothing wrong; other text describes the damage and becomes
    // part of the message.
    if (std::string check = store->integrityCheck(); check != "ok") {
        problem = "integrity check: " + check;
        return c;
    }
    c.redBag = store->getIntegerForKey(StoreKeys::redBag.name(), 0);
    c.levels = store->getIntegerForKey(StoreKeys::accomplishLevelCount.name(),
                                       StoreKeys::accomplishLevelCount.defaultValue);
    for (int i = 0; i < 4; ++i) {
        c.ranking[i] = store->getIntegerForKey(StoreKeys::rankList.name(i), 0);
    }
    return c;
}

double seconds(Steady::duration d) {
    return std::chrono::duration<double>(d).count();
}

// Exit code 2 means bad arguments or a game that did not start, 1 a save that failed a check, 0
// that the loop ended without a problem.
int killLoopCommand(const std::vector<std::string>& args) {
    int runs = 1000;
    int seed = 1;
    std::string game;
    fs::path save;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // The number is parsed inside the condition, so a missing or malformed value falls through
        // to the usage message instead of leaving the default in force.
        if ((a == "--runs" || a == "--seed") && i + 1 < args.size() &&
            toInt(args[i + 1], a == "--runs" ? runs : seed)) {
            ++i;
        } else if (a == "--game" && i + 1 < args.size()) {
            game = args[++i];
        } else if (a == "--save-dir" && i + 1 < args.size()) {
            save = args[++i];
        } else {
            std::fprintf(stderr,
                         "lantern-tool kill-loop: bad argument \"%s\"\nusage: lantern-tool "
                         "kill-loop %s\n",
                         a.c_str(), kKillLoopUsage);
            return 2;
        }
    }
    fs::path exe = gamePath(game);
    fs::path scratch;
    // scratch stays empty when the user names a folder, and the cleanup at the end relies on that
    // to leave the user's save alone. The early returns skip that cleanup, so a save that failed
    // stays on disk.
    if (save.empty()) {
        scratch = freshFolder("ld-kill-loop");
        save = scratch / "save";
    }
    // How long a whole run takes: the start, then so much a frame (timed on a save of its own).
    fs::path timing = freshFolder("ld-kill-timing");
    // Plays level 1 to its end without a kill and returns the wall time, process start included.
    auto timed = [&](int frames) {
        ChildProcess c;
        Steady::time_point t = Steady::now();
        c.start(autoplayRun(exe, "1", frames, seed, timing / "save"), {}, {});
        c.wait();
        return seconds(Steady::now() - t);
    };
    double start = timed(1);
    // The two runs differ by 600 frames, so the start cost cancels out: 0.5 s and 3.5 s give 0.005
    // s a frame. The lower bound of 0 covers a longer run that happens to measure faster, which
    // would otherwise make the delay shrink as frames grow.
    double perFrame = std::max(0.0, (timed(601) - start) / 600);
    std::error_code ec;
    fs::remove_all(timing, ec);
    std::string problem;
    // The values to beat come from the save as it stands, so a folder that already holds progress
    // is measured from that progress and not from zero.
    Committed before = readSave(save, problem);
    if (!problem.empty()) {
        std::fprintf(stderr, "lantern-tool kill-loop: before the first kill: %s\n",
                     problem.c_str());
        return 1;
    }
    // The same --seed repeats the levels, the frame counts and the fractions drawn. The delays in
    // seconds still vary, because they are scaled by the times measured above.
    ld::Random::seed(seed);
    int killed = 0;
    int ended = 0;
    for (int i = 1; i <= runs; ++i) {
        int level = 1 + ld::Random::below(20);
        int frames = 30 + ld::Random::below(1200);
        // Most kills land inside the run, some in its start, a few after its end.
        double length = start + perFrame * frames;
        // With start 0.5 s, 0.005 s a frame and 630 frames, length is 3.65 s, and a draw of 500
        // kills after 1.825 s. Draws above 1000 fall after the expected end.
        double at = length * (static_cast<double>(ld::Random::below(1100)) / 1000.0);
        ChildProcess c;
        // Each run gets its own seed but the same save folder, so it goes on from whatever the
        // killed runs before it left there.
        if (!c.start(autoplayRun(exe, std::to_string(level), frames, seed + i, save), {}, {})) {
            std::fprintf(stderr, "lantern-tool kill-loop: cannot start %s\n", exe.c_str());
            return 2;
        }
        std::this_thread::sleep_for(std::chrono::duration<double>(at));
        // SIGKILL cannot be caught, so the game gets no chance to flush or close its store. The
        // wait() after it must come before readSave(), or the save could be read while the process
        // still holds it.
        c.kill(SIGKILL);
        // A killed child gives 128 + 9 = 137; any other code is counted as ended before the kill.
        int code = c.wait();
        (code == 128 + SIGKILL ? killed : ended) += 1;
        Committed after = readSave(save, problem);
        if (problem.empty()) {
            problem = after.below(before);
        }
        if (!problem.empty()) {
            std::printf("kill-loop: run %d (level %d, %d frames, killed after %.3f s): %s\n", i,
                        level, frames, at, problem.c_str());
            return 1;
        }
        // The bar rises with every run, so a loss of something gained during the loop is caught
        // even if the value is still above the one at the start.
        before = after;
        // The last run prints no progress line because the summary follows. The flush makes
        // progress visible when the output goes to a pipe or file.
        if (i % 100 == 0 && i < runs) {
            std::printf("kill-loop: %d runs, %d killed, %d ended before the kill\n", i, killed,
                        ended);
            std::fflush(stdout);
        }
    }
    std::printf(
        "kill-loop: %d runs on one save, %d killed with SIGKILL, %d ended before the kill; the "
        "save opened and passed the integrity check every time, and no committed value went "
        "back (red packets %d, levels finished %d, best score %d): ok\n",
        runs, killed, ended, before.redBag, before.levels, before.ranking[0]);
    if (!scratch.empty()) {
        std::error_code ec;
        fs::remove_all(scratch, ec);
    }
    return 0;
}

// The verb is empty because the group name alone names this command.
const Registration kKillLoop{
    {"kill-loop", "", kKillLoopUsage,
     "headless runs with the autoplay on one real save, each killed with SIGKILL at a random "
     "moment (default 1000 runs); after each the save must open, pass PRAGMA integrity_check and "
     "hold no red packets, finished levels or ranking lower than before; exit 1 at the first "
     "that does not",
     killLoopCommand}};

}  // namespace
}  // namespace tool
