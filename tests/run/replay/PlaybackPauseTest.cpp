#include <gtest/gtest.h>

#include "platform/core/Clock.h"
#include "platform/scene/Scene.h"
#include "run/replay/ReplaySession.h"
#include "support/HeadlessFixture.h"

namespace ld::test {
namespace {

class PlaybackPauseTest : public HeadlessFixture {
protected:
    void TearDown() override {
        ReplaySession::stop();
        HeadlessFixture::TearDown();
    }
    // Six recorded frames, 40 ms apart, from the fixture's start.
    static Replay sixFrames() {
        Replay r;
        r.startMillis = kStartMillis;
        r.date = kDate;
        for (int i = 0; i < 6; ++i) {
            r.frames.push_back({40, {}});
        }
        return r;
    }
    // Plays them back, the game's steps counted, from the run's start.
    void start(bool pausable) {
        Scene* scene = runEmptyScene();
        scene->schedule([this](float) { ++steps; }, 0, "count");
        ReplaySession::play(sixFrames(), {"", pausable});
        ReplaySession::runStarting();
    }
    int played() const { return static_cast<int>((Clock::nowMillis() - kStartMillis) / 40); }
    int steps = 0;
};

TEST_F(PlaybackPauseTest, SpaceOrPHoldsAWindowsPlaybackWhereItIs) {
    start(true);
    stepFrames(1);
    ASSERT_EQ(steps, 1);
    ASSERT_EQ(played(), 1);
    key("space", true);
    stepFrames(5);
    EXPECT_TRUE(ReplaySession::current()->playbackPaused());
    EXPECT_EQ(steps, 1) << "the game does not step while paused";
    key("p", true);
    stepFrames(1);
    EXPECT_FALSE(ReplaySession::current()->playbackPaused());
    EXPECT_EQ(steps, 2);
    EXPECT_EQ(played(), 2) << "it goes on from the frame it held, none skipped";
    key("p", true);
    stepFrames(1);
    key("space", true);
    stepFrames(1);
    EXPECT_EQ(played(), 3);
    EXPECT_FALSE(ReplaySession::current()->finished());
}

TEST_F(PlaybackPauseTest, AHeadlessPlaybackHasNoPause) {
    start(false);
    key("space", true);
    stepFrames(3);
    EXPECT_FALSE(ReplaySession::current()->playbackPaused());
    EXPECT_EQ(steps, 3);
    EXPECT_EQ(played(), 3);
}

}  // namespace
}  // namespace ld::test
