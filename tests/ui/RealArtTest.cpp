#include <gtest/gtest.h>

#include "app/Gallery.h"
#include "platform/scene/Scene.h"
#include "platform/sprite/SpriteFrameCache.h"
#include "platform/sprite/TextureCache.h"
#include "support/HeadlessFixture.h"
#include "support/LogCapture.h"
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

}  // namespace
