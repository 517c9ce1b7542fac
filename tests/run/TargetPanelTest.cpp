/*
 * Checks the lines a run shows for its level's targets. The first two tests build a level and a
 * profile by hand and read the text that linesFor makes from them. The fixture test starts real
 * runs and looks up the panel in the game's UI layer, to see when it is visible and that it
 * follows the run's figures.
 */
#include "run/TargetPanel.h"

#include <gtest/gtest.h>

#include "RunFixture.h"
#include "data/Role.h"
#include "data/StdRecords.h"

namespace ld::test {
namespace {

// The kinds are given out of numerical order to show that each line follows its target's place in
// the level: 1 reads the distance, 3 the kills, 2 the score. A score of 1500 against 1300 shows
// 1300/1300.
TEST(TargetPanelTest, EachTargetShowsItsProgressAndIsMarkedOnceMet) {
    StdLevel level;
    level.targetType = 1;
    level.targetCount = 200;
    level.targetType2 = 3;
    level.targetCount2 = 8;
    level.targetType3 = 2;
    level.targetCount3 = 1300;
    Role& role = *Role::getInstance();
    role.setDistance(35);
    role.killCount = 8;
    role.setScore(1500);
    TargetPanel::Lines lines = TargetPanel::linesFor(level, role);
    // The lines are read after the profile is gone, so they must hold their own text. Destroying
    // it here also keeps its figures out of the next test.
    Role::destroyInstance();
    EXPECT_EQ(lines[0].view(), "35/200 米");
    EXPECT_FALSE(lines[0].met);
    // Met at the count exactly; past it the line keeps the target's figure.
    EXPECT_EQ(lines[1].view(), "√ 8/8 敌人");
    EXPECT_TRUE(lines[1].met);
    EXPECT_EQ(lines[2].view(), "√ 1300/1300 分");
    EXPECT_TRUE(lines[2].met);
}

// Kinds 0 and 9 give no line, so the elite target in second place moves up to the first line.
TEST(TargetPanelTest, KindsOutsideTheTableLeaveNoLineAndNoGap) {
    StdLevel level;
    level.targetType = 0;
    level.targetCount = 10;
    level.targetType2 = 4;
    level.targetCount2 = 2;
    level.targetType3 = 9;
    level.targetCount3 = 5;
    Role& role = *Role::getInstance();
    role.eliteKillCount = 1;
    TargetPanel::Lines lines = TargetPanel::linesFor(level, role);
    Role::destroyInstance();
    EXPECT_EQ(lines[0].view(), "1/2 精英");
    EXPECT_TRUE(lines[1].view().empty());
    EXPECT_TRUE(lines[2].view().empty());
}

class TargetPanelRunTest : public RunFixture {
protected:
    // Gives nullptr when the layer has no such child, which the test asserts before using it.
    static const TargetPanel* panel() {
        return static_cast<const TargetPanel*>(
            GameUILayer::DefaultInstance->getChildByName("TargetPanel"));
    }
};

TEST_F(TargetPanelRunTest, OnlyACampaignLevelsRunShowsItsTargets) {
    setLevelTargets({{{{1, 200}, {3, 8}, {0, 0}}}});
    writeMap(1, RunMap::ground(200));
    struct Case {
        const char* run;
        int mode;
        bool tutorial;
        bool shown;
    };
    for (const Case& c : {Case{"campaign", 1, false, true}, Case{"endless", 2, false, false},
                          Case{"tutorial", 1, true, false}}) {
        SCOPED_TRACE(c.run);
        // A first game turns campaign mode into the tutorial, which runs on map 0, so that map is
        // written too.
        UserData::saveFirstGame(c.tutorial);
        if (c.tutorial) {
            addTutorialPictures();
            writeMap(0, RunMap::ground(200));
        }
        startRun(1, 1, c.mode);
        stepFrames(40);
        ASSERT_NE(panel(), nullptr);
        EXPECT_EQ(panel()->isVisible(), c.shown);
        if (c.shown) {
            EXPECT_EQ(panel()->lines()[0].view(),
                      std::to_string(profile()->getDistance()) + "/200 米");
            EXPECT_EQ(panel()->lines()[1].view(), "0/8 敌人");
        }
        endRun();
        Role::destroyInstance();
    }
    UserData::saveFirstGame(false);
}

}  // namespace
}  // namespace ld::test
