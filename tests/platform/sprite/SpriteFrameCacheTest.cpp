#include "platform/sprite/SpriteFrameCache.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "platform/files/FileUtils.h"
#include "platform/sprite/TextureCache.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"

namespace ld {
namespace {

class SpriteFrameCacheTest : public ::testing::Test {
protected:
    void SetUp() override {
        for (const char* f : {"hero-format2.plist", "hero-format3.plist", "hero.png"}) {
            std::filesystem::copy_file(std::string(LD_TEST_FIXTURES) + "/sprite/" + f,
                                       dir.path() / "atlas" / f);
        }
        FileUtils::getInstance().setResourceRoot(dir.path());
    }
    void TearDown() override {
        frames.removeSpriteFrames();
        TextureCache::getInstance().removeAllTextures();
        FileUtils::getInstance().setResourceRoot({});
    }

    test::TempDir dir;
    test::LogCapture log;
    SpriteFrameCache& frames = SpriteFrameCache::getInstance();
    bool made = std::filesystem::create_directories(dir.path() / "atlas");
};

TEST_F(SpriteFrameCacheTest, LoadsFramesWithTheTextureNamedBesideThePlist) {
    ASSERT_TRUE(frames.addSpriteFramesWithFile("atlas/hero-format3.plist"));
    EXPECT_TRUE(frames.isSpriteFramesWithFileLoaded("atlas/hero-format3.plist"));
    EXPECT_EQ(frames.size(), 4u);
    RefPtr<SpriteFrame> run = frames.getSpriteFrameByName("run_02.png");
    ASSERT_TRUE(run);
    EXPECT_TRUE(run->isRotated());
    EXPECT_EQ(run->getRect(), Rect(24, 2, 20, 28));
    EXPECT_EQ(run->getOffset(), Vec2(-1.5f, 2));
    EXPECT_EQ(run->getOriginalSize(), Size(23, 36));
    ASSERT_TRUE(run->getTexture());
    EXPECT_EQ(run->getTexture(), TextureCache::getInstance().getTextureForKey("atlas/hero.png"));
    // The rotated frame's pixels lie in a 28 × 20 area: its far corner is still green.
    EXPECT_EQ(run->getTexture()->pixelAt(24 + 27, 2 + 19), (Color4B{0, 255, 0, 255}));
    EXPECT_EQ(frames.getSpriteFrameByName("coin_big.png")->getRect(), Rect(54, 2, 8, 8));
    EXPECT_TRUE(log.lines.empty());
}

TEST_F(SpriteFrameCacheTest, TextureNamesResolveRelativeToThePlist) {
    EXPECT_EQ(SpriteFrameCache::textureNameFor("atlas/a.plist", "a.png"), "atlas/a.png");
    EXPECT_EQ(SpriteFrameCache::textureNameFor("atlas/a.plist", ""), "atlas/a.png");
    EXPECT_EQ(SpriteFrameCache::textureNameFor("a.plist", "./img/b.png"), "img/b.png");
    EXPECT_EQ(SpriteFrameCache::textureNameFor("atlas/a.plist", "../img/b.png"), "img/b.png");
    EXPECT_EQ(SpriteFrameCache::textureNameFor("atlas/a.plist", "../../b.png"), "");
    EXPECT_EQ(SpriteFrameCache::textureNameFor("atlas/a.plist", "/etc/b.png"), "");
    EXPECT_EQ(SpriteFrameCache::textureNameFor("atlas/a.plist", "..\\b.png"), "");
}

TEST_F(SpriteFrameCacheTest, AGivenTextureNameWins) {
    std::filesystem::rename(dir.path() / "atlas/hero.png", dir.path() / "other.png");
    ASSERT_TRUE(frames.addSpriteFramesWithFile("atlas/hero-format2.plist", "other.png"));
    EXPECT_EQ(frames.getSpriteFrameByName("coin.png")->getTexture()->name(), "other.png");
}

TEST_F(SpriteFrameCacheTest, MissingPicturesFramesAndAtlasesAreReportedOnce) {
    std::filesystem::remove(dir.path() / "atlas/hero.png");
    EXPECT_FALSE(frames.addSpriteFramesWithFile("atlas/hero-format2.plist"));
    EXPECT_FALSE(frames.addSpriteFramesWithFile("atlas/hero-format2.plist"));
    EXPECT_EQ(log.count("atlas/hero-format2.plist"), 1u);
    EXPECT_EQ(frames.size(), 0u);

    EXPECT_FALSE(frames.addSpriteFramesWithFile("atlas/none.plist"));
    dir.write("atlas/broken.plist", "<plist><dict><key>frames</key></dict></plist>");
    EXPECT_FALSE(frames.addSpriteFramesWithFile("atlas/broken.plist"));
    EXPECT_EQ(log.count("atlas/none.plist"), 1u);
    EXPECT_EQ(log.count("atlas/broken.plist:1: key 'frames' has no value"), 1u);

    EXPECT_FALSE(frames.getSpriteFrameByName("ghost.png"));
    EXPECT_FALSE(frames.getSpriteFrameByName("ghost.png"));
    EXPECT_FALSE(frames.hasSpriteFrame("ghost.png"));
    EXPECT_EQ(log.count("'ghost.png'"), 1u);
}

TEST_F(SpriteFrameCacheTest, FramesOutsideThePictureAreLeftOut) {
    // 60 + 8 passes the 64 px edge; rotated 20 × 28 at (40, 2) needs 28 px across.
    dir.write("atlas/wide.plist", R"(<plist><dict><key>frames</key><dict>
        <key>ok</key><dict><key>frame</key><string>{{0,0},{64,32}}</string>
          <key>offset</key><string>{0,0}</string><key>sourceSize</key><string>{64,32}</string></dict>
        <key>past</key><dict><key>frame</key><string>{{60,0},{8,8}}</string>
          <key>offset</key><string>{0,0}</string><key>sourceSize</key><string>{8,8}</string></dict>
        <key>turned</key><dict><key>frame</key><string>{{40,2},{20,28}}</string><key>rotated</key><true/>
          <key>offset</key><string>{0,0}</string><key>sourceSize</key><string>{20,28}</string></dict>
        </dict><key>metadata</key><dict><key>format</key><integer>2</integer>
        <key>textureFileName</key><string>hero.png</string></dict></dict></plist>)");
    ASSERT_TRUE(frames.addSpriteFramesWithFile("atlas/wide.plist"));
    EXPECT_TRUE(frames.hasSpriteFrame("ok"));
    EXPECT_FALSE(frames.hasSpriteFrame("past"));
    EXPECT_FALSE(frames.hasSpriteFrame("turned"));
    EXPECT_EQ(log.count("outside"), 2u);
}

TEST_F(SpriteFrameCacheTest, RemoveAllForgetsFramesAndLoadedFiles) {
    ASSERT_TRUE(frames.addSpriteFramesWithFile("atlas/hero-format2.plist"));
    RefPtr<SpriteFrame> kept = frames.getSpriteFrameByName("run_01.png");
    frames.removeSpriteFrames();
    EXPECT_EQ(frames.size(), 0u);
    EXPECT_FALSE(frames.isSpriteFramesWithFileLoaded("atlas/hero-format2.plist"));
    EXPECT_EQ(kept->getRect(), Rect(2, 2, 20, 28));
    ASSERT_TRUE(frames.addSpriteFramesWithFile("atlas/hero-format2.plist"));
    EXPECT_EQ(frames.size(), 3u);
}

}  // namespace
}  // namespace ld
