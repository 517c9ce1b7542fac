#include "app/StateDump.h"

#include <gtest/gtest.h>

#include <string>

#include "../run/RunFixture.h"
#include "support/Text.h"
#include "ui/CustomWindow.h"
#include "ui/GameNavigator.h"

namespace ld {
namespace {

using test::contains;

class StateDumpTest : public test::RunFixture {
protected:
    void SetUp() override {
        RunFixture::SetUp();
        writeMap(2, test::RunMap::ground(200));
        setLevelTargets({{{{1, 9999}, {0, 0}, {0, 0}}}, {{{1, 9999}, {0, 0}, {0, 0}}}});
        GameNavigator::setWinFactory(6, [] { return CustomWindow::create(); });
    }
    void TearDown() override {
        GameNavigator::setWinFactory(6, {});
        RunFixture::TearDown();
    }
};

TEST_F(StateDumpTest, TheRunTheWindowsAndTheStoreAreTheLiveOnes) {
    UserData::saveBulletCount(4);
    UserData::saveMusic(false);
    startRun(2, 3);
    stepFrames(4);
    player()->setMagnet(true, 5000);
    std::string d = stateDump(4);
    EXPECT_TRUE(contains(d, "\"scene\": \"GameScene\",\n")) << d;
    EXPECT_TRUE(contains(
        d, "\"windows\": [\n    {\"id\": 6, \"layer\": \"normal\", \"name\": \"\"}\n  ],\n"))
        << "the supply offer, open (a plain window here, with no name)";
    EXPECT_TRUE(contains(d, "\"paused\": true,")) << d;
    EXPECT_TRUE(contains(d, "\"level\": 2,"));
    EXPECT_TRUE(contains(d, "\"role\": 3,"));
    EXPECT_TRUE(contains(d, "\"magnet\": true,"));
    EXPECT_TRUE(contains(d, "\"bullet\": 4,"));
    EXPECT_TRUE(contains(d, "\"x\": " + std::to_string(player()->getMapX()) + ","));
    EXPECT_TRUE(contains(d, "\"role3Resurgence\": false,")) << "a profile field by its name";
    EXPECT_TRUE(contains(d, "\"music\": false,")) << "a stored bool as a bool";
    EXPECT_TRUE(contains(d, "\"BulletCount\": 4"));
    EXPECT_FALSE(contains(d, "\"sound\"")) << "only what the store holds";
    EXPECT_TRUE(contains(d, "\"buttons\": [],\n")) << "the window holds every touch";

    // Without the window: the controls, over their strips, and the HUD's pause button.
    GameNavigator::closeWin(6);
    driver()->setGamePause(false);
    d = stateDump(5);
    const std::string scene = "    {\"window\": null, \"in\": \"scene\", \"tag\": ";
    EXPECT_TRUE(contains(
        d, "\"buttons\": [\n" + scene +
               "-1, \"name\": \"jump\", \"x\": 670, \"y\": 28, \"w\": 110, \"h\": 300},\n" + scene +
               "-1, \"name\": \"attack\", \"x\": 20, \"y\": 28, \"w\": 110, \"h\": 300},\n" +
               scene +
               "-1, \"name\": \"firecracker\", \"x\": 590, \"y\": 28, \"w\": 66, \"h\": "
               "300},\n" +
               scene +
               "2, \"name\": \"pause\", \"x\": 732, \"y\": 422, \"w\": 56, \"h\": 56}\n  ],\n"))
        << d.substr(0, d.find("\"run\""));
    endRun();
    std::string after = stateDump(0);
    EXPECT_TRUE(contains(after, "\"run\": null,"));
    EXPECT_TRUE(contains(after, "\"windows\": [],"));
}

}  // namespace
}  // namespace ld
