#include "app/LoadScene.h"

#include <gtest/gtest.h>

#include <string>
#include <typeinfo>

#include "app/HelloWorld.h"
#include "menu/GameMainMenu.h"
#include "platform/event/EventDispatcher.h"
#include "platform/render/Label.h"
#include "run/SettleAccountsScene.h"
#include "support/GameFixture.h"
#include "ui/SceneChange.h"

namespace ld {
namespace {

class LoadSceneTest : public test::GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        ASSERT_TRUE(HelloWorld::loadTables());
        UserData::saveFirstGame(false);
        UserData::saveBulletCount(5);
        UserData::saveDaoDanCount(5);
    }

    static bool hasFrame(const std::string& name) {
        return SpriteFrameCache::getInstance().getSpriteFrameByName(name) != nullptr;
    }
    static bool hasTexture(const std::string& name) {
        return TextureCache::getInstance().getTextureForKey(name) != nullptr;
    }
    static int audioEnds() {
        int n = 0;
        for (const auto& c : audio().calls()) {
            n += c.op == RecordingAudioEngine::Call::Op::End;
        }
        return n;
    }
};

TEST_F(LoadSceneTest, TheLoadingScreenStaysASecondThenTheNextScreenComes) {
    runEmptyScene();
    LoadScene::requestChange(SceneChange::kMainMenu, SceneChange::kSplash);
    stepFrames(1);
    auto* loading = screen<LoadScene>();
    ASSERT_TRUE(loading);
    ASSERT_EQ(loading->getChildrenCount(), 1u);
    auto* text = dynamic_cast<Label*>(loading->getChildren()[0].get());
    ASSERT_TRUE(text);
    EXPECT_EQ(text->getString(), "拼命加载中...");
    EXPECT_EQ(text->getSystemFontName(), "Arial");
    EXPECT_EQ(text->getSystemFontSize(), 16);
    EXPECT_EQ(text->getPosition(), Vec2(400, 232));
    // Asking again meanwhile changes nothing: the change under way goes on.
    LoadScene::requestChange(SceneChange::kRun, SceneChange::kMainMenu);
    EXPECT_EQ(LoadScene::NewSceneID, 1);
    stepFrames(31);
    EXPECT_TRUE(screen<LoadScene>()) << "32 frames of loading screen";
    stepFrames(1);
    EXPECT_TRUE(screen<GameMainMenu>());
    EXPECT_EQ(log->count("ignored: another one is under way"), 1u);
}

TEST_F(LoadSceneTest, TwoRequestsInOneFrameMakeOneChange) {
    runEmptyScene();
    LoadScene::requestChange(SceneChange::kResults, SceneChange::kRun);
    LoadScene::requestChange(SceneChange::kMainMenu, SceneChange::kResults);
    EXPECT_EQ(LoadScene::NewSceneID, 3);
    EXPECT_EQ(LoadScene::OldSceneID, 2);
    ASSERT_GE(stepUntilScreen<SettleAccountsScene>(), 0);
}

TEST_F(LoadSceneTest, EachCodeReleasesWhatTheOldScreenUsedThenLoadsTheNewOnesList) {
    const struct {
        int newCode;
        int oldCode;
        bool built;
        const std::type_info* screenType;
        bool released;
        std::vector<std::string> loaded;
        std::vector<std::string> notLoaded;
    } cases[] = {
        {1, 0, true, &typeid(GameMainMenu), false, {"paobu2_1.png", "green_0.png"}, {}},
        {2,
         1,
         true,
         &typeid(GameScene),
         true,
         {"skill/text_1.png", "enemyA_1.png"},
         {"paobu2_1.png", "green_0.png"}},
        {3,
         2,
         true,
         &typeid(SettleAccountsScene),
         true,
         {"golden_0.png", "fireworks2_1.png"},
         {"skill/text_1.png", "enemyA_1.png"}},
        {1, 3, true, &typeid(GameMainMenu), true, {"paobu3_1.png"}, {"fireworks2_1.png"}},
        {4, 1, false, nullptr, true, {}, {"paobu1_1.png", "golden_0.png"}},
        {1, 9, true, &typeid(GameMainMenu), false, {"paobu1_1.png"}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("(" + std::to_string(c.newCode) + ", " + std::to_string(c.oldCode) + ")");
        Director::getInstance()->reset();
        Scene* before = runEmptyScene();
        // What the screen being left had: a picture and a listener.
        test::GameFixture::clearCaches();
        TextureCache::getInstance().addTexture(
            "left-behind.png", Texture::createWithPixels(1, 1, {0, 0, 0, 0}, "left-behind"));
        int heard = 0;
        Director::getInstance()->getEventDispatcher()->addCustomEventListener(
            "left-behind", [&heard](EventCustom&) { ++heard; });
        audio().clearCalls();

        EXPECT_EQ(LoadScene::changeGameScene(c.newCode, c.oldCode), c.built);
        EXPECT_EQ(hasTexture("left-behind.png"), !c.released);
        EXPECT_EQ(audioEnds(), c.released ? 1 : 0);
        Director::getInstance()->getEventDispatcher()->dispatchCustomEvent("left-behind");
        EXPECT_EQ(heard, 0) << "every listener goes with the old screen";
        for (const std::string& r : c.loaded) {
            EXPECT_TRUE(hasFrame(r) || hasTexture(r)) << r;
        }
        for (const std::string& r : c.notLoaded) {
            EXPECT_FALSE(hasFrame(r) || hasTexture(r)) << r;
        }
        stepFrames(1);
        Scene* now = Director::getInstance()->getRunningScene();
        if (!c.screenType) {
            EXPECT_EQ(now, before) << "an unknown code stays where it is";
            continue;
        }
        ASSERT_TRUE(now && now->getChildrenCount() > 0);
        const Node& first = *now->getChildren()[0];
        EXPECT_EQ(typeid(first), *c.screenType);
    }
}

TEST_F(LoadSceneTest, LeavingARunGivesItsPicturesBack) {
    ASSERT_TRUE(LoadScene::changeGameScene(SceneChange::kMainMenu, SceneChange::kSplash));
    stepFrames(2);
    const size_t onTheMenu = TextureCache::getInstance().size();
    ASSERT_TRUE(SceneChange::request(SceneChange::kRun, SceneChange::kMainMenu));
    ASSERT_GE(stepUntilScreen<GameScene>(), 0);
    stepFrames(10);
    const char* runPictures[] = {"skill/text_1.png", "skill/alarm.png",
                                 "action/enemy/enemyA/enemyA.png"};
    for (const char* p : runPictures) {
        EXPECT_TRUE(hasTexture(p)) << p;
    }
    ASSERT_TRUE(SceneChange::request(SceneChange::kResults, SceneChange::kRun));
    ASSERT_GE(stepUntilScreen<SettleAccountsScene>(), 0);
    for (const char* p : runPictures) {
        EXPECT_FALSE(hasTexture(p)) << p;
    }
    EXPECT_LT(TextureCache::getInstance().size(), onTheMenu) << "the results need less";
    stepFrames(60);  // the bundle window has come by itself: gone with its screen too
    ASSERT_TRUE(SceneChange::request(SceneChange::kMainMenu, SceneChange::kResults));
    ASSERT_GE(stepUntilScreen<GameMainMenu>(), 0);
    stepFrames(2);
    EXPECT_EQ(TextureCache::getInstance().size(), onTheMenu);
}

}  // namespace
}  // namespace ld
