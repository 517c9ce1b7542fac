#include "platform/sprite/Texture.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/files/FileUtils.h"
#include "platform/sprite/TextureCache.h"
#include "support/LogCapture.h"

namespace ld {
namespace {

const std::string kTextureDir = std::string(LD_TEST_FIXTURES) + "/sprite/";

RefPtr<Texture> decodeFixture(const std::string& file) {
    auto bytes = FileUtils::readPath(kTextureDir + file);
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
    std::string truncated = FileUtils::readPath(kTextureDir + "truncated.png").value();
    std::string jpeg = FileUtils::readPath(kTextureDir + "photo.jpg").value();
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

uint32_t crc32(std::string_view bytes) {
    uint32_t c = 0xFFFFFFFFu;
    for (char ch : bytes) {
        c ^= static_cast<uint8_t>(ch);
        for (int k = 0; k < 8; ++k) {
            c = (c >> 1) ^ (0xEDB88320u & (0u - (c & 1u)));
        }
    }
    return ~c;
}

// The fixture with the size its header states replaced: the PNG's IHDR (its checksum made
// good, so a decoder believes it) or the JPEG's first start-of-frame segment.
std::string withHeaderSize(const std::string& file, uint32_t width, uint32_t height) {
    std::string b = FileUtils::readPath(kTextureDir + file).value();
    auto put = [&](size_t at, uint32_t v, int bytes) {
        for (int i = bytes - 1; i >= 0; --i, v >>= 8) {
            b[at + static_cast<size_t>(i)] = static_cast<char>(v & 0xFF);
        }
    };
    if (b[0] == '\x89') {
        put(16, width, 4);
        put(20, height, 4);
        put(29, crc32(std::string_view(b).substr(12, 17)), 4);
        return b;
    }
    size_t sof = b.find("\xff\xc0");
    EXPECT_NE(sof, std::string::npos);
    put(sof + 5, height, 2);
    put(sof + 7, width, 2);
    return b;
}

TEST(TextureTest, APictureIsJudgedByItsHeaderBeforeItIsDecoded) {
    const int limit = Texture::maxSide();
    ASSERT_EQ(limit, Texture::kMaxSide);
    const std::string past = "; the renderer takes 4096 x 4096 at most";
    const struct {
        const char* what;
        std::string bytes;
        std::string message;
    } cases[] = {
        {"a PNG claiming 20000 x 20000", withHeaderSize("rgba.png", 20000, 20000),
         "picture is 20000 x 20000 pixels" + past},
        {"a PNG claiming 100000 x 100000", withHeaderSize("rgba.png", 100000, 100000),
         "picture is 100000 x 100000 pixels" + past},
        {"a PNG one pixel too wide", withHeaderSize("rgba.png", 4097, 2),
         "picture is 4097 x 2 pixels" + past},
        {"a PNG of no height", withHeaderSize("rgba.png", 3, 0), "picture is 3 x 0 pixels" + past},
        {"a PNG whose size is past 31 bits", withHeaderSize("rgba.png", 3, 0xFFFFFFFFu),
         "picture is 3 x 4294967295 pixels" + past},
        {"a JPEG claiming 20000 x 20000", withHeaderSize("photo.jpg", 20000, 20000),
         "picture is 20000 x 20000 pixels" + past},
        {"a PNG without its IHDR", std::string("\x89PNG\r\n\x1a\n\0\0\0\x0dIDAT", 16),
         "broken picture: no PNG header (IHDR)"},
        {"a JPEG cut before its frame", withHeaderSize("photo.jpg", 16, 8).substr(0, 40),
         "broken picture: no JPEG frame header before the image data"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto t = Texture::decode(c.bytes, "big.png");
        ASSERT_FALSE(t.ok());
        EXPECT_EQ(t.error().text(), "big.png: " + c.message);
    }
    // At the limit the header passes and the (now inconsistent) pixels are what fails.
    auto atLimit = Texture::decode(withHeaderSize("rgba.png", 4096, 2), "edge.png");
    ASSERT_FALSE(atLimit.ok());
    EXPECT_EQ(atLimit.error().message.find("picture is"), std::string::npos)
        << atLimit.error().text();
    EXPECT_TRUE(Texture::decode(withHeaderSize("photo.jpg", 16, 8), "photo.jpg").ok());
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
