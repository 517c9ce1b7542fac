#include "run/autoplay/PlayReport.h"

#include <gtest/gtest.h>

#include "../RunFixture.h"
#include "support/LogCapture.h"

namespace ld::test {
namespace {

class PlayReportTest : public RunFixture {};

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
        while (!player()->dead && frame < 400) {
            stepFrames(1);
            report.watch(++frame, *player(), *world(), 1, false, false);
        }
        ASSERT_TRUE(player()->dead);
        EXPECT_EQ(report.deaths(), 1);
        EXPECT_STREQ(report.lastCause(), c.cause);
        std::string line = "autoplay: death frame=" + std::to_string(frame) + " cause=" + c.cause +
                           " column=" + std::to_string(c.column) + " map=1";
        EXPECT_EQ(log.count(line), 1u) << (log.lines.empty() ? "" : log.lines.back());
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
    EXPECT_FALSE(player()->dead);
    EXPECT_EQ(profile()->getDaoDan(), 1) << "the hit was paid";
    EXPECT_EQ(report.hits(), 1);
    EXPECT_EQ(report.deaths(), 0);
    EXPECT_EQ(log.count("autoplay: hit frame="), 1u);
    EXPECT_EQ(log.count("cause=enemy"), 1u);
}

}  // namespace
}  // namespace ld::test
