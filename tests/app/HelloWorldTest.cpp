#include "app/HelloWorld.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "data/StdProviders.h"
#include "menu/GameMainMenu.h"
#include "platform/app/MessageBox.h"
#include "run/GameLogic.h"
#include "support/BadTables.h"
#include "support/GameFixture.h"
#include "support/TempDir.h"
#include "world/GameMap.h"

namespace ld {
namespace {

using HelloWorldTest = test::GameFixture;

bool everyTableLoaded() {
    return GameData::pStdSkillProvider && GameData::pStdLevelProvider &&
           GameData::pStdSelectLevelProvider && GameData::pStdRoleProvider &&
           GameData::pStdRoleLevelProvider && GameData::pStdQuestProvider &&
           GameData::pStdShopItemProvider && GameData::pStdloginAwardProvider &&
           GameData::pStdPropertyProvider && GameData::pUserLoginAwardMgr &&
           GameData::pUserQuestMgr;
}

bool anyTableLoaded() {
    return GameData::pStdSkillProvider || GameData::pStdLevelProvider ||
           GameData::pStdSelectLevelProvider || GameData::pStdRoleProvider ||
           GameData::pStdRoleLevelProvider || GameData::pStdQuestProvider ||
           GameData::pStdShopItemProvider || GameData::pStdloginAwardProvider ||
           GameData::pStdPropertyProvider || GameData::pUserLoginAwardMgr ||
           GameData::pUserQuestMgr;
}

TEST_F(HelloWorldTest, TheSplashLoadsTheTablesAndBreathes) {
    auto scene = HelloWorld::createScene();
    ASSERT_TRUE(scene);
    EXPECT_TRUE(everyTableLoaded());
    Director::getInstance()->runWithScene(scene.get());
    auto* splash = screen<HelloWorld>();
    ASSERT_TRUE(splash);
    ASSERT_TRUE(HelloWorld::background);
    EXPECT_EQ(HelloWorld::background->getTexture()->name(), "ui/back/00001.jpg");
    EXPECT_EQ(HelloWorld::background->getPosition(), Vec2(400, 240));
    Sprite* tap = splash->getTapPicture();
    EXPECT_EQ(tap->getTexture()->name(), "other/intoGame.png");
    EXPECT_EQ(tap->getPosition(), Vec2(400, 20));
    EXPECT_EQ(tap->getAnchorPoint(), Vec2(0.5f, 0));
    // 22 steps a second: down 2 % a step to 80 %, then up again to 100 %.
    const struct {
        int frames;  // in all, from the start
        int value;
        int direction;
    } steps[] = {{7, 92, 1}, {16, 80, 2}, {21, 86, 2}, {32, 100, 1}, {34, 98, 1}};
    int done = 0;
    for (const auto& s : steps) {
        stepFrames(s.frames - done);
        done = s.frames;
        SCOPED_TRACE(s.frames);
        EXPECT_EQ(splash->getPulseValue(), s.value);
        EXPECT_EQ(splash->getPulseDirection(), s.direction);
        EXPECT_FLOAT_EQ(tap->getScaleX(), s.value / 100.0f);
    }
}

TEST_F(HelloWorldTest, ABrokenOrMissingTableStopsTheStartWithNothingLoaded) {
    const struct {
        const char* file;
        const char* text;  // empty: the file is left out
    } cases[] = {
        {"config/level.plist", nullptr},
        {"config/rolelevel.plist",
         "<?xml version=\"1.0\"?>\n<plist version=\"1.0\"><dict></dict></plist>\n"},
        {"config/property.plist", "not a property list"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        test::TempDir root;
        std::filesystem::copy(std::filesystem::path(LD_SOURCE_RESOURCES) / "config",
                              root.path() / "config");
        std::filesystem::remove(root.path() / c.file);
        if (c.text) {
            std::ofstream(root.path() / c.file) << c.text;
        }
        FileUtils::getInstance().setResourceRoot(root.path());
        MessageBox::clearRecorded();
        EXPECT_FALSE(HelloWorld::createScene());
        EXPECT_FALSE(anyTableLoaded()) << "no half-loaded start";
        ASSERT_EQ(MessageBox::recorded().size(), 1u);
        EXPECT_EQ(MessageBox::recorded()[0].title, "error");
        EXPECT_NE(MessageBox::recorded()[0].text.find(c.file), std::string::npos)
            << MessageBox::recorded()[0].text;
    }
}

TEST_F(HelloWorldTest, ATableTheToolRefusesStopsTheStartWithTheReadersWords) {
    for (const test::BadTable& bad : test::badLevelTables()) {
        SCOPED_TRACE(bad.what);
        test::TempDir root;
        std::filesystem::copy(std::filesystem::path(LD_SOURCE_RESOURCES) / "config",
                              root.path() / "config");
        std::ofstream(root.path() / "config/level.plist", std::ios::trunc) << bad.text;
        FileUtils::getInstance().setResourceRoot(root.path());
        MessageBox::clearRecorded();
        EXPECT_FALSE(HelloWorld::createScene());
        EXPECT_FALSE(anyTableLoaded());
        EXPECT_EQ(MessageBox::recorded(),
                  (std::vector<MessageBox::Record>{
                      {"The game cannot start: " + bad.refusal("config/level.plist"), "error"}}));
    }
}

TEST_F(HelloWorldTest, TheTapLeadsToTheTutorialWhileItIsPendingElseToTheMenu) {
    for (bool pending : {true, false}) {
        SCOPED_TRACE(pending ? "first start" : "tutorial played");
        UserData::saveFirstGame(pending);
        Director::getInstance()->reset();
        auto scene = HelloWorld::createScene();
        ASSERT_TRUE(scene);
        Director::getInstance()->runWithScene(scene.get());
        stepFrames(1);
        // Two fingers down in the same frame ask once.
        touchDown(0, 100, 100);
        touchDown(1, 600, 300);
        stepFrames(1);
        touchUp(0, 100, 100);
        touchUp(1, 600, 300);
        EXPECT_TRUE(screen<LoadScene>());
        EXPECT_EQ(LoadScene::OldSceneID, 0);
        EXPECT_EQ(LoadScene::NewSceneID, pending ? 2 : 1);
        EXPECT_EQ(log->count("ignored"), 0u);
        if (pending) {
            ASSERT_GE(stepUntilScreen<GameScene>(), 0);
            EXPECT_TRUE(GameLogic::isTutorialRun());
            EXPECT_EQ(GameMap::DefaultInstance->getMapId(), 0);
        } else {
            ASSERT_GE(stepUntilScreen<GameMainMenu>(), 0);
        }
        GameData::clear();
    }
}

}  // namespace
}  // namespace ld
