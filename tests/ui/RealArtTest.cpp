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

// The gallery's window pages open the game's windows as the game does, with its tables and
// pictures: nothing may be missing.
TEST_F(RealArtTest, GalleryWindowPagesOpenTheirWindowsWithEveryPicture) {
    ld::KeyValueStore::closeInstance();
    runEmptyScene();
    for (int page = 1; page < ld::Gallery::kPages; ++page) {
        SCOPED_TRACE(page);
        ld::test::LogCapture log;
        auto scene = ld::Scene::create();
        ld::Director::getInstance()->replaceScene(scene.get());
        stepFrames(1);
        ASSERT_EQ(ld::Director::getInstance()->getRunningScene(), scene.get());
        ASSERT_TRUE(ld::Gallery::buildWindowPage(scene.get(), page));
        stepFrames(20);
        EXPECT_EQ(UIManager::normalLayer->getChildrenCount(), 1u);
        EXPECT_EQ(UIManager::secondLayer->getChildrenCount(), page == 3 ? 1u : 0u);
        EXPECT_EQ(log.lines, std::vector<std::string>{});
    }
}

}  // namespace
