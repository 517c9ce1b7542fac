#include "run/autoplay/PlayReport.h"

#include <gtest/gtest.h>

#include <cmath>

#include "../RunFixture.h"
#include "run/autoplay/Outlook.h"
#include "support/LogCapture.h"
#include "world/GameCamera.h"

namespace ld::test {
namespace {

class PlayReportTest : public RunFixture {};

int msOf(int frames) {
    return static_cast<int>(std::lround(frames * 1000.0 / 32));
}

TEST_F(PlayReportTest, ADeathIsToldWithWhatCausedItAndWhere) {
    struct Case {
        const char* cause;
        RunMap map;
        int column;  // where the runner is when it is down
    };
    RunMap pit = RunMap::ground(120);
    pit.gap(30, 60);
    RunMap wall = RunMap::ground(120);
    wall.wall(30, 10);
    RunMap enemy = RunMap::ground(120);
    enemy.enemies = {{720, 144, 1}};
    RunMap bomber = RunMap::ground(120);
    bomber.enemies = {{672, 288, 3}};  // one of its bombs falls on the runner
    const Case cases[] = {
        {"gap", pit, 33},
        {"projectile", bomber, 29},
        {"wall", wall, 27},
        {"enemy", enemy, 28},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.cause);
        LogCapture log;
        writeMap(1, c.map);
        UserData::saveDaoDanCount(0);  // the first hit is the last
        startRun(1, 1);
        PlayReport report;
        report.begin();
        int frame = 0;
        while (!player()->isDead() && frame < 400) {
            stepFrames(1);
            report.watch(++frame, *player(), *world(), 1, false, false);
        }
        ASSERT_TRUE(player()->isDead());
        EXPECT_EQ(report.deaths(), 1);
        EXPECT_STREQ(report.lastCause(), c.cause);
        std::string line = "autoplay: death frame=" + std::to_string(frame) + " cause=" + c.cause +
                           " column=" + std::to_string(c.column) + " map=1 seen=";
        EXPECT_EQ(log.count(line), 1u) << (log.lines.empty() ? "" : log.lines.back());
        // Each cause was on screen from the first frames; the bomb fell later, but its bomber
        // stood there all along.
        EXPECT_GE(report.lastSeenMs(), msOf(frame - 2));
        EXPECT_EQ(log.count(" seen=" + std::to_string(report.lastSeenMs()) + " fair=yes"), 1u);
        endRun();
        Role::destroyInstance();
        UserData::saveFirstGame(false);
    }
}

TEST_F(PlayReportTest, ADeathIsFairOnlyWhenItsCauseWasSeenForTheReactionAndMore) {
    // The enemy stands off screen at first: it counts from when it scrolls in, not from the
    // run's start.
    constexpr int kEnemyX = 1440;
    RunMap m = RunMap::ground(160);
    m.enemies = {{kEnemyX, 144, 1}};
    struct Case {
        int reactionFrames;
        bool fair;
    };
    int seenMs = -1;
    for (const Case& c : {Case{8, true}, Case{1000, false}}) {
        SCOPED_TRACE(c.reactionFrames);
        writeMap(1, m);
        UserData::saveDaoDanCount(0);
        startRun(1, 1);
        PlayReport report;
        report.setReactionFrames(c.reactionFrames);
        report.begin();
        int frame = 0;
        int inView = -1;
        while (!player()->isDead() && frame < 400) {
            stepFrames(1);
            report.watch(++frame, *player(), *world(), 1, false, false);
            const Enemy& e = *world()->getEnemies()[0];
            if (inView < 0 && e.getIsAppear() &&
                GameCamera::getInstance()->getX() + 800 >= Outlook::boxOf(e).left) {
                inView = frame;
            }
        }
        ASSERT_TRUE(player()->isDead());
        ASSERT_STREQ(report.lastCause(), "enemy");
        ASSERT_GT(inView, 1);
        EXPECT_EQ(report.lastSeenMs(), msOf(frame - inView));
        EXPECT_EQ(report.lastFair(), c.fair);
        EXPECT_TRUE(seenMs < 0 || seenMs == report.lastSeenMs()) << "the same run either way";
        seenMs = report.lastSeenMs();
        endRun();
        Role::destroyInstance();
        UserData::saveFirstGame(false);
    }
}

TEST_F(PlayReportTest, AHitPaidWithAFirecrackerIsNoDeath) {
    LogCapture log;
    RunMap m = RunMap::ground(120);
    m.enemies = {{720, 144, 1}};
    writeMap(1, m);
    UserData::saveDaoDanCount(2);
    startRun(1, 1);
    PlayReport report;
    report.begin();
    for (int frame = 1; frame <= 120; ++frame) {
        stepFrames(1);
        report.watch(frame, *player(), *world(), 1, false, false);
    }
    EXPECT_FALSE(player()->isDead());
    EXPECT_EQ(profile()->getDaoDan(), 1) << "the hit was paid";
    EXPECT_EQ(report.hits(), 1);
    EXPECT_EQ(report.deaths(), 0);
    EXPECT_EQ(log.count("autoplay: hit frame="), 1u);
    EXPECT_EQ(log.count("cause=enemy"), 1u);
}

}  // namespace
}  // namespace ld::test
