#include "platform/sprite/Texture.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/files/FileUtils.h"
#include "platform/sprite/TextureCache.h"
#include "support/LogCapture.h"

namespace ld {
namespace {

const std::string kDir = std::string(LD_TEST_FIXTURES) + "/sprite/";

RefPtr<Texture> decodeFixture(const std::string& file) {
    auto bytes = FileUtils::readPath(kDir + file);
    EXPECT_TRUE(bytes.ok());
    auto t = Texture::decode(bytes.value(), file);
    EXPECT_TRUE(t.ok()) << t.error().text();
    return t.ok() ? t.value() : nullptr;
}

bool near(Color4B a, Color4B b) {
    auto d = [](uint8_t x, uint8_t y) { return std::abs(int(x) - int(y)) <= 6; };
    return d(a.r, b.r) && d(a.g, b.g) && d(a.b, b.b) && a.a == b.a;
}

TEST(TextureTest, DecodesPngPixelsExactly) {
    auto t = decodeFixture("rgba.png");
    ASSERT_TRUE(t);
    EXPECT_EQ(t->getContentSize(), Size(3, 2));
    EXPECT_EQ(t->pixels().size(), 3u * 2 * 4);
    EXPECT_EQ(t->pixelAt(0, 0), (Color4B{255, 0, 0, 255}));
    EXPECT_EQ(t->pixelAt(2, 0), (Color4B{0, 0, 255, 255}));
    EXPECT_EQ(t->pixelAt(1, 1), (Color4B{128, 128, 128, 128}));
    EXPECT_EQ(t->pixelAt(2, 1), (Color4B{0, 0, 0, 0}));
    EXPECT_EQ(t->pixelAt(3, 0), (Color4B{0, 0, 0, 0}));

    auto grey = decodeFixture("grey.png");
    ASSERT_TRUE(grey);
    EXPECT_EQ(grey->pixelAt(1, 0), (Color4B{255, 255, 255, 255}));
    EXPECT_EQ(grey->pixelAt(0, 1), (Color4B{64, 64, 64, 255}));
}

TEST(TextureTest, DecodesJpeg) {
    auto t = decodeFixture("photo.jpg");
    ASSERT_TRUE(t);
    EXPECT_EQ(t->getPixelsWide(), 16);
    EXPECT_EQ(t->getPixelsHigh(), 8);
    EXPECT_TRUE(near(t->pixelAt(7, 4), Color4B{0x33, 0x66, 0xcc, 255}));
}

TEST(TextureTest, BrokenPicturesAreErrors) {
    std::string truncated = FileUtils::readPath(kDir + "truncated.png").value();
    std::string jpeg = FileUtils::readPath(kDir + "photo.jpg").value();
    const std::string cases[] = {
        "",
        "not a picture at all",
        truncated,
        jpeg.substr(0, 40),
        std::string("BM\x3a\0\0\0\0\0\0\0\x36\0\0\0", 14),  // a BMP header
    };
    for (const auto& bytes : cases) {
        auto t = Texture::decode(bytes, "bad.png");
        ASSERT_FALSE(t.ok()) << bytes.size();
        EXPECT_EQ(t.error().file, "bad.png");
    }
}

TEST(TextureTest, PixelsMustMatchTheSize) {
    EXPECT_TRUE(Texture::createWithPixels(2, 1, std::vector<uint8_t>(8)));
    EXPECT_FALSE(Texture::createWithPixels(2, 2, std::vector<uint8_t>(8)));
    EXPECT_FALSE(Texture::createWithPixels(-1, 1, {}));
}

TEST(TextureCacheTest, CachesByNameAndReportsAMissingPictureOnce) {
    FileUtils::getInstance().setResourceRoot(LD_TEST_FIXTURES);
    TextureCache& cache = TextureCache::getInstance();
    cache.removeAllTextures();
    test::LogCapture log;

    RefPtr<Texture> a = cache.addImage("sprite/rgba.png");
    ASSERT_TRUE(a);
    EXPECT_EQ(cache.addImage("sprite/rgba.png"), a);
    EXPECT_EQ(cache.getTextureForKey("sprite/rgba.png"), a);

    EXPECT_FALSE(cache.addImage("sprite/none.png"));
    EXPECT_FALSE(cache.addImage("sprite/none.png"));
    EXPECT_FALSE(cache.addImage("sprite/truncated.png"));
    EXPECT_FALSE(cache.addImage("../sprite/rgba.png"));
    EXPECT_EQ(log.count("sprite/none.png"), 1u);
    EXPECT_EQ(log.count("sprite/truncated.png"), 1u);
    EXPECT_EQ(log.count("../sprite/rgba.png"), 1u);
    EXPECT_FALSE(cache.getTextureForKey("sprite/none.png"));

    cache.removeAllTextures();
    EXPECT_EQ(cache.size(), 0u);
    EXPECT_FALSE(cache.getTextureForKey("sprite/rgba.png"));
    // The texture handed out stays valid after the cache let go of it.
    EXPECT_EQ(a->getPixelsWide(), 3);
    EXPECT_NE(cache.addImage("sprite/rgba.png"), a);
    cache.removeAllTextures();
    FileUtils::getInstance().setResourceRoot({});
}

}  // namespace
}  // namespace ld
