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

// Every window of the game, on the gallery's pages, with the game's own art.
TEST_F(RealArtTest, GalleryWindowPagesFindEveryPictureTheWindowsName) {
    ld::test::LogCapture log;
    ld::Scene* scene = runEmptyScene();
    ASSERT_GE(ld::Gallery::windowPageCount(), 5);
    for (int page = 1; page <= ld::Gallery::windowPageCount(); ++page) {
        SCOPED_TRACE(page);
        ASSERT_TRUE(ld::Gallery::showPage(scene, page));
        stepFrames(2);
        EXPECT_EQ(log.lines, std::vector<std::string>{});
    }
    EXPECT_FALSE(ld::Gallery::buildWindowPage(scene, ld::Gallery::windowPageCount() + 1));
}

}  // namespace
