#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "run/replay/Ghost.h"
#include "run/replay/Track.h"
#include "support/DumpText.h"
#include "support/Subprocess.h"
#include "support/TempDir.h"

namespace ld::test {
namespace {

namespace fs = std::filesystem;

const std::string kRepeatable = "--headless --start-time 1798070400000 --date 20261224 --seed 5";

// Level 1 is finished by the autoplay in its save; without the autoplay the runner runs on
// the ground into the first enemy (dead by frame 100), while the recorded run jumped.
class GhostRaceTest : public ::testing::Test {
protected:
    void SetUp() override {
        RunResult best = play(kBest, "--run 1 --autoplay --frames 2000");
        ASSERT_EQ(best.exitCode, 0) << best.output();
        ASSERT_TRUE(fs::exists(replays(kBest) / "best-level-1.ldtrack"));
    }
    fs::path save(const std::string& name) const { return dir.path() / name; }
    fs::path replays(const std::string& name) const { return save(name) / "replays"; }
    RunResult play(const std::string& name, const std::string& args) const {
        return runGame(kRepeatable + " " + args + " --save-dir " + shellQuote(save(name).string()));
    }
    // The dump of a run of `frames` on the save `name`.
    std::string dumped(const std::string& name, const std::string& args, int frames) const {
        fs::path out = dir.path() / (name + std::to_string(frames) + ".json");
        RunResult r = play(name, args + " --frames " + std::to_string(frames) + " --dump " +
                                     shellQuote(out.string()));
        EXPECT_EQ(r.exitCode, 0) << r.output();
        lastErr = r.err;
        return readText(out);
    }
    // The files of `ext` a run added to the save's replays (the best-of copies left out).
    std::vector<fs::path> runFiles(const std::string& ext) const {
        std::vector<fs::path> found;
        for (const auto& e : fs::directory_iterator(replays(kBest))) {
            std::string name = e.path().filename().string();
            if (name.ends_with(ext) && !name.starts_with("best-")) {
                found.push_back(e.path());
            }
        }
        return found;
    }
    fs::path addedSince(const std::vector<fs::path>& before, const std::string& ext) const {
        for (const fs::path& p : runFiles(ext)) {
            if (std::find(before.begin(), before.end(), p) == before.end()) {
                return p;
            }
        }
        return {};
    }
    static std::string ghostField(const std::string& dump, const char* key) {
        return dumpField(dump, key, dump.find("\"ghost\": {"));
    }
    static std::string playerField(const std::string& dump, const char* key) {
        return dumpField(dump, key, dump.find("\"player\": {"));
    }

    static constexpr const char* kBest = "best";
    TempDir dir;
    mutable std::string lastErr;
};

TEST_F(GhostRaceTest, TheGhostStandsWhereTheBestRunsRunnerWasAtThatFrame) {
    for (int frames : {40, 80}) {
        SCOPED_TRACE(frames);
        // The same run as the best one, cut at that frame on a save of its own.
        std::string then = dumped("again" + std::to_string(frames), "--run 1 --autoplay", frames);
        std::string now = dumped(kBest, "--run 1", frames);
        ASSERT_NE(now.find("\"ghost\": {"), std::string::npos) << now;
        EXPECT_EQ(ghostField(now, "x"), playerField(then, "x"));
        EXPECT_EQ(ghostField(now, "y"), playerField(then, "y"));
        EXPECT_EQ(ghostField(now, "map"), "1");
    }
    // Its picture as it was: the track knows the runner's pose in (nearly) every frame.
    auto best = Track::load(replays(kBest) / "best-level-1.ldtrack");
    ASSERT_TRUE(best) << best.error().text();
    size_t known = 0;
    for (const Track::Sample& sample : best->samples) {
        known += sample.pose != 0;
    }
    EXPECT_GT(known * 10, best->samples.size() * 9) << known << " of " << best->samples.size();
    // By frame 80 the best run was in a jump; this runner is on the ground.
    std::string now = dumped(kBest, "--run 1", 80);
    EXPECT_NE(ghostField(now, "y"), playerField(now, "y"));
}

TEST_F(GhostRaceTest, ARunRacingTheGhostPlaysBackToTheSameEndAndDump) {
    std::vector<fs::path> before = runFiles(".ldreplay");
    std::string recorded = dumped(kBest, "--run 1", 80);
    ASSERT_NE(recorded.find("\"ghost\": {"), std::string::npos);
    fs::path run = addedSince(before, ".ldreplay");
    ASSERT_FALSE(run.empty());
    RunResult check = runTool("replay check " + shellQuote(run.string()));
    EXPECT_EQ(check.exitCode, 0) << check.output();
    EXPECT_NE(check.out.find("reproduced"), std::string::npos) << check.output();
    fs::path played = dir.path() / "played.json";
    RunResult again = runGame("--headless --replay " + shellQuote(run.string()) + " --dump " +
                              shellQuote(played.string()));
    ASSERT_EQ(again.exitCode, 0) << again.output();
    EXPECT_EQ(readText(played), recorded);
}

TEST_F(GhostRaceTest, NoGhostWhenSwitchedOffOrItsTrackIsMissingOrBroken) {
    fs::path track = replays(kBest) / "best-level-1.ldtrack";
    std::string good = readText(track);
    struct Case {
        const char* what;
        std::string track;  // empty: none
        std::string warns;  // empty: nothing
        bool off = false;
    };
    const Case cases[] = {
        {"switched off", good, "", true},
        {"missing", "", ""},
        {"cut off", good.substr(0, good.size() / 2), "best-level-1.ldtrack: sample"},
        {"not a track", "lantern-dash replay 1\nrun level 1\n", "is not a track"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_EQ(runTool("save set KeyGhost " + std::string(c.off ? "false" : "true") +
                          " --save-dir " + shellQuote(save(kBest).string()))
                      .exitCode,
                  0);
        fs::remove(track);
        if (!c.track.empty()) {
            dir.write("best/replays/best-level-1.ldtrack", c.track);
        }
        std::string now = dumped(kBest, "--run 1", 40);
        EXPECT_EQ(dumpField(now, "ghost"), "null") << now;
        EXPECT_EQ(playerField(now, "x"), "464") << "the run itself goes on";
        if (!c.warns.empty()) {
            EXPECT_NE(lastErr.find("no ghost this run"), std::string::npos) << lastErr;
            EXPECT_NE(lastErr.find(c.warns), std::string::npos) << lastErr;
        }
    }
}

TEST_F(GhostRaceTest, EachDistancePointShowsTheGapToTheBestRun) {
    // A best run at half the speed: 4 px a frame, each 25 of distance in 200 frames.
    Track slow;
    for (int i = 1; i <= 1000; ++i) {
        slow.samples.push_back({144 + 4 * i, 144, i / 8, 1});
    }
    dir.write("best/replays/best-level-1.ldtrack", slow.encode());
    std::vector<fs::path> before = runFiles(Track::kSuffix);
    constexpr int kFrames = 170;
    std::string now = dumped(kBest, "--run 1 --autoplay", kFrames);
    // When this run reached 25, by its own track.
    auto mine = Track::load(addedSince(before, Track::kSuffix));
    ASSERT_TRUE(mine) << mine.error().text();
    int reached = 0;
    while (reached < static_cast<int>(mine->samples.size()) &&
           mine->samples[static_cast<size_t>(reached)].distance < Ghost::kGapEvery) {
        ++reached;
    }
    ++reached;  // samples count from the first frame
    ASSERT_LT(reached, kFrames);
    ASSERT_GT(reached + Ghost::kMarkerSteps, kFrames) << "the marker is still up";
    EXPECT_EQ(ghostField(now, "gap"), "\"" + Ghost::gapText(200 - reached) + "\"");
    EXPECT_EQ(Ghost::gapText(200 - reached).front(), '+') << "ahead of the slow run";
}

// Tracks go with their replays: the newest 20 kept, each with its own track, none left over;
// a run of the endless mode has no ghost, so no track.
TEST(GhostTrackFilesTest, ARunsTrackIsPrunedWithItsReplay) {
    TempDir dir;
    for (int i = 0; i < 22; ++i) {
        std::string when = "--start-time " + std::to_string(1798070400000 + i * 60000);
        RunResult r = runGame("--headless --date 20261224 " + when + " --run 1 --frames 5" +
                              " --save-dir " + shellQuote(dir.path().string()));
        ASSERT_EQ(r.exitCode, 0) << r.output();
    }
    ASSERT_EQ(runGame("--headless --date 20261224 --start-time 1798071900000 --run endless "
                      "--frames 5 --save-dir " +
                      shellQuote(dir.path().string()))
                  .exitCode,
              0);
    int replays = 0;
    int tracks = 0;
    for (const auto& e : fs::directory_iterator(dir.path() / "replays")) {
        const fs::path& p = e.path();
        if (p.extension() == ".ldreplay") {
            ++replays;
            bool endless = p.filename().string().find("endless") != std::string::npos;
            EXPECT_EQ(fs::exists(Track::beside(p)), !endless) << p;
        } else if (p.extension() == Track::kSuffix) {
            ++tracks;
            EXPECT_TRUE(fs::exists(fs::path(p).replace_extension(".ldreplay"))) << p;
        }
    }
    EXPECT_EQ(replays, 20);
    EXPECT_EQ(tracks, 19);
}

}  // namespace
}  // namespace ld::test
