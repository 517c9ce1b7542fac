#include <gtest/gtest.h>

#include "app/Gallery.h"
#include "data/GameData.h"
#include "platform/scene/Director.h"
#include "platform/scene/Scene.h"
#include "platform/sprite/SpriteFrameCache.h"
#include "platform/sprite/TextureCache.h"
#include "platform/store/KeyValueStore.h"
#include "support/HeadlessFixture.h"
#include "support/LogCapture.h"
#include "ui/UIBaseLayer.h"
#include "ui/UIManager.h"

namespace {

// The gallery builds every widget style from the game's own pictures: each one it names
// must be there.
class RealArtTest : public ld::test::HeadlessFixture {
protected:
    void TearDown() override {
        HeadlessFixture::TearDown();
        GameData::clear();
        ld::KeyValueStore::closeInstance();
        ld::TextureCache::getInstance().removeAllTextures();
        ld::SpriteFrameCache::getInstance().removeSpriteFrames();
    }
};

TEST_F(RealArtTest, GalleryFindsEveryPictureItNames) {
    ld::test::LogCapture log;
    ld::Scene* scene = runEmptyScene();
    ASSERT_TRUE(ld::Gallery::buildBoard(scene));
    EXPECT_EQ(log.lines, std::vector<std::string>{});
    EXPECT_NE(UIManager::normalLayer, nullptr);
    stepFrames(2);
}

// Every page of the gallery builds its windows as the game does, with the game's tables and
// pictures: nothing may be missing. A working page shows its one window (and the login gift
// page its gift window in the second layer).
TEST_F(RealArtTest, GalleryPagesOpenTheirWindowsWithEveryPicture) {
    ld::KeyValueStore::closeInstance();
    runEmptyScene();
    ASSERT_GT(ld::Gallery::pageCount(), 6);
    for (int page = 1; page < ld::Gallery::pageCount(); ++page) {
        SCOPED_TRACE(page);
        ld::test::LogCapture log;
        auto scene = ld::Scene::create();
        ld::Director::getInstance()->replaceScene(scene.get());
        stepFrames(1);
        ASSERT_EQ(ld::Director::getInstance()->getRunningScene(), scene.get());
        ASSERT_TRUE(ld::Gallery::buildPage(scene.get(), page));
        stepFrames(20);
        if (!ld::Gallery::isBoardPage(page)) {
            EXPECT_EQ(UIManager::normalLayer->getChildrenCount(), 1u);
        }
        EXPECT_EQ(log.lines, std::vector<std::string>{});
    }
    auto scene = ld::Scene::create();
    EXPECT_FALSE(ld::Gallery::buildPage(scene.get(), ld::Gallery::pageCount()));
}

}  // namespace
