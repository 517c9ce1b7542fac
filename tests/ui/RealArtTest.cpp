#include <gtest/gtest.h>

#include "app/Gallery.h"
#include "data/GameData.h"
#include "data/Role.h"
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

// The level and item selection with the game's own tables and pictures: nothing missing.
TEST_F(RealArtTest, TheWindowPagesFindEveryTableRowAndPicture) {
    ld::KeyValueStore::closeInstance();
    for (int id : {22, 15}) {
        ld::test::LogCapture log;
        ld::Scene* scene = runEmptyScene();
        ASSERT_TRUE(ld::Gallery::buildWindowPage(scene, id)) << id;
        ASSERT_NE(UIManager::normalLayer->getChildByTag(id), nullptr) << id;
        stepFrames(2);
        EXPECT_EQ(log.lines, std::vector<std::string>{}) << id;
        ld::Director::getInstance()->reset();
    }
    GameData::clear();
    Role::destroyInstance();
    ld::KeyValueStore::closeInstance();
}

}  // namespace
