#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "app/AppDelegate.h"
#include "platform/core/Clock.h"
#include "run/autoplay/Autoplay.h"
#include "run/replay/Replay.h"
#include "run/replay/ReplaySession.h"
#include "support/DumpText.h"
#include "support/GameFixture.h"
#include "support/Subprocess.h"

namespace ld {
namespace {

namespace fs = std::filesystem;

// A window on a busy machine: its clock moves on while the game works (kWork each time it is
// read: a launch that builds a level reads it a few times) and from frame to frame by 25 to
// 38 ms in all, as the pacer wakes late or early.
constexpr int64_t kWork = 10;

class BusyWindow : public Backend {
public:
    BusyWindow(int64_t& clock, int frames) : m_clock(clock), m_frames(frames) {}
    void pollInput(std::vector<InputEvent>& out) override {
        if (m_frame == m_frames) {
            out.push_back({InputEvent::Kind::Quit, 0, {}, {}});
        }
    }
    void draw(Scene*) override {}
    float waitNextFrame(double interval) override {
        static constexpr int kSteps[] = {31, 38, 25, 33, 31, 29, 36, 27, 32, 31, 34, 30, 26};
        m_clock += kSteps[m_frame++ % std::size(kSteps)] - kWork;
        return static_cast<float>(interval);
    }

private:
    int64_t& m_clock;
    int m_frames;
    int m_frame = 0;
};

// The first line where two dumps differ, as "played | recorded"; empty when alike.
std::string firstDifference(const std::string& played, const std::string& recorded) {
    std::istringstream a(played);
    std::istringstream b(recorded);
    std::string la;
    std::string lb;
    while (true) {
        bool moreA = static_cast<bool>(std::getline(a, la));
        bool moreB = static_cast<bool>(std::getline(b, lb));
        if (!moreA && !moreB) {
            return "";
        }
        if (!moreA || !moreB || la != lb) {
            return la + " | " + lb;
        }
    }
}

class WindowReplayTest : public test::GameFixture {
protected:
    void TearDown() override {
        ReplaySession::stop();
        Autoplay::uninstall();
        Clock::useVirtual(kStartMillis);
        GameFixture::TearDown();
    }
};

TEST_F(WindowReplayTest, AWindowsRunOnABusyClockPlaysBackHeadlessToItsRecordedEnd) {
    // Level 3 goes by the award map (about frames 1450 to 1950) and reaches its targets near
    // frame 2200. Runs are launched as `--run` launches
    // them: the run's scene is made before the first frame. Cut short by the window's closing,
    // a run must end in the same state, the game's clock too (a run's clock started a few
    // milliseconds after its replay's shows a quantum off at one cut or another). Each run
    // plays on the save the one before left.
    for (int frames : {200, 1600, 2050, 2600}) {
        SCOPED_TRACE(frames);
        fs::path folder = saveDir() / ("replays" + std::to_string(frames));
        int64_t clock = kStartMillis;
        Clock::useWallClock([&clock] { return clock += kWork; });
        Replay::Autoplay autoplay{true, 0, "expert", false};
        Autoplay::install({false, autoplay.seed, Autoplay::Tuning::of(Autoplay::Skill::Expert)});
        ReplaySession::record({folder, 3, autoplay});
        AppDelegate::Options start;
        start.start = AppDelegate::Start::Run;
        start.run = {false, 3};
        start.dumpPath = (folder / "window.json").string();
        BusyWindow window(clock, frames);
        {
            AppDelegate game(start);
            ASSERT_EQ(game.run(window), 0);
        }
        ReplaySession::stop();
        Autoplay::uninstall();
        Clock::useVirtual(kStartMillis);

        std::vector<fs::path> runs;
        for (const auto& e : fs::directory_iterator(folder)) {
            std::string name = e.path().filename().string();
            if (name.ends_with(ReplaySession::kSuffix) && !name.starts_with("best-")) {
                runs.push_back(e.path());
            }
        }
        ASSERT_EQ(runs.size(), 1u);
        auto recorded = Replay::load(runs[0].string());
        ASSERT_TRUE(recorded) << recorded.error().text();
        EXPECT_TRUE(recorded->dtFromClock);
        ASSERT_TRUE(recorded->outcome);
        EXPECT_EQ(recorded->outcome->how, frames > 2400 ? "reached" : "ended");
        test::RunResult check = test::runTool("replay check " + test::shellQuote(runs[0].string()));
        EXPECT_EQ(check.exitCode, 0) << check.output();
        if (frames < 2400) {
            fs::path played = folder / "played.json";
            test::RunResult again =
                test::runGame("--headless --replay " + test::shellQuote(runs[0].string()) +
                              " --dump " + test::shellQuote(played.string()));
            EXPECT_EQ(again.exitCode, 0) << again.output();
            std::string dump = test::readText(start.dumpPath);
            ASSERT_NE(dump.find("\"frame\""), std::string::npos) << dump;
            EXPECT_EQ(firstDifference(test::readText(played), dump), "");
        }
    }
}

}  // namespace
}  // namespace ld
