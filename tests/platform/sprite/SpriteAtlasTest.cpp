#include "platform/sprite/SpriteAtlas.h"

#include <gtest/gtest.h>

namespace ld {
namespace {

const std::string kDir = std::string(LD_TEST_FIXTURES) + "/sprite/";

std::string atlasPlist(const std::string& body) {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\">\n" + body +
           "\n</plist>\n";
}

std::string atlas(int format, const std::string& frameBody) {
    return atlasPlist("<dict><key>frames</key><dict><key>a.png</key><dict>" + frameBody +
                      "</dict></dict><key>metadata</key><dict><key>format</key><integer>" +
                      std::to_string(format) + "</integer></dict></dict>");
}

void expectFrame(const AtlasFrame& f, const char* name, Rect rect, bool rotated, Vec2 offset,
                 Size source) {
    EXPECT_EQ(f.name, name);
    EXPECT_EQ(f.rect, rect) << name;
    EXPECT_EQ(f.rotated, rotated) << name;
    EXPECT_EQ(f.offset, offset) << name;
    EXPECT_EQ(f.sourceSize, source) << name;
}

TEST(SpriteAtlasTest, ReadsTexturePackerFormats2And3WithRotatedFrames) {
    for (const char* file : {"hero-format2.plist", "hero-format3.plist"}) {
        auto a = SpriteAtlas::readFile(kDir + file);
        ASSERT_TRUE(a.ok()) << a.error().text();
        EXPECT_EQ(a->textureName, "hero.png");
        const bool three = std::string(file).find('3') != std::string::npos;
        EXPECT_EQ(a->format, three ? 3 : 2);
        ASSERT_EQ(a->frames.size(), three ? 4u : 3u) << file;
        size_t i = 0;
        expectFrame(a->frames[i++], "coin.png", Rect(54, 2, 8, 8), false, {0, 0}, {8, 8});
        if (three) {
            expectFrame(a->frames[i++], "coin_big.png", Rect(54, 2, 8, 8), false, {0, 0}, {8, 8});
        }
        expectFrame(a->frames[i++], "run_01.png", Rect(2, 2, 20, 28), false, {1, -1}, {24, 32});
        expectFrame(a->frames[i++], "run_02.png", Rect(24, 2, 20, 28), true, {-1.5f, 2}, {23, 36});
    }
}

TEST(SpriteAtlasTest, ReadsFormats0And1) {
    auto zero = SpriteAtlas::parse(atlas(0, R"(
        <key>x</key><integer>4</integer><key>y</key><real>6</real>
        <key>width</key><integer>10</integer><key>height</key><integer>12</integer>
        <key>offsetX</key><real>0.5</real><key>offsetY</key><integer>-1</integer>
        <key>originalWidth</key><integer>-14</integer><key>originalHeight</key><string>16</string>)"),
                                   "zero.plist");
    ASSERT_TRUE(zero.ok()) << zero.error().text();
    expectFrame(zero->frames.at(0), "a.png", Rect(4, 6, 10, 12), false, {0.5f, -1}, {14, 16});

    // Format 1 has no rotation; a stray "rotated" key is not read.
    auto one = SpriteAtlas::parse(atlas(1, R"(
        <key>frame</key><string>{ {1, 2}, {3 ,4} }</string><key>offset</key><string>{+0,-0.25}</string>
        <key>sourceSize</key><string>{5,6}</string><key>rotated</key><true/>)"),
                                  "one.plist");
    ASSERT_TRUE(one.ok()) << one.error().text();
    expectFrame(one->frames.at(0), "a.png", Rect(1, 2, 3, 4), false, {0, -0.25f}, {5, 6});

    // Without metadata the atlas is format 0 and names no texture.
    auto bare =
        SpriteAtlas::parse(atlasPlist("<dict><key>frames</key><dict/></dict>"), "bare.plist");
    ASSERT_TRUE(bare.ok()) << bare.error().text();
    EXPECT_EQ(bare->format, 0);
    EXPECT_EQ(bare->textureName, "");
}

TEST(SpriteAtlasTest, BrokenAtlasesAreErrorsNamingFileAndFrame) {
    const std::string f2 =
        "<key>offset</key><string>{0,0}</string>"
        "<key>sourceSize</key><string>{1,1}</string>";
    struct Case {
        std::string text;
        const char* says;
    };
    const Case cases[] = {
        {atlasPlist("<array/>"), "not a dictionary"},
        {atlasPlist("<dict><key>frame</key><dict/></dict>"), "no \"frames\""},
        {atlasPlist("<dict><key>frames</key><array/></dict>"), "\"frames\" is not a dictionary"},
        {atlas(4, ""), "unsupported atlas format '4'"},
        {atlas(-1, ""), "unsupported atlas format"},
        {atlas(2, "<key>frame</key><string>{{1,2},{3}}</string>" + f2), "'a.png': \"frame\""},
        {atlas(2, "<key>frame</key><string>{{1,2},{3,4}}x</string>" + f2), "\"frame\""},
        {atlas(2, "<key>frame</key><string>{{1,2},{3,nan}}</string>" + f2), "\"frame\""},
        {atlas(2, "<key>frame</key><integer>5</integer>" + f2), "\"frame\""},
        {atlas(2, f2), "missing \"frame\""},
        {atlas(2, "<key>frame</key><string>{{0,0},{-3,4}}</string>" + f2), "negative"},
        {atlas(2,
               "<key>frame</key><string>{{0,0},{3,4}}</string><key>rotated</key>"
               "<string>maybe</string>" +
                   f2),
         "\"rotated\" is not a boolean"},
        {atlas(3,
               "<key>textureRect</key><string>{{0,0},{1,1}}</string>"
               "<key>spriteOffset</key><string>{0}</string>"),
         "\"spriteOffset\""},
        {atlas(0, "<key>x</key><string>left</string>"), "\"x\" is not a number"},
        {atlasPlist(
             "<dict><key>frames</key><dict><key>a.png</key><string>x</string></dict></dict>"),
         "'a.png' is not a dictionary"},
        {atlasPlist("<dict><key>frames</key><dict/><key>metadata</key><true/></dict>"), "metadata"},
        {atlasPlist("<dict><key>frames</key><dict><key>b</key><dict>"
                    "<key>textureRect</key><string>{{0,0},{1,1}}</string>"
                    "<key>spriteOffset</key><string>{0,0}</string>"
                    "<key>spriteSourceSize</key><string>{1,1}</string>"
                    "<key>aliases</key><array><string>b</string></array></dict></dict>"
                    "<key>metadata</key><dict><key>format</key><integer>3</integer></dict></dict>"),
         "'b' appears twice"},
        {atlasPlist("<dict><key>frames</key><dict>").substr(0, 60), "XML"},
    };
    for (const Case& c : cases) {
        auto a = SpriteAtlas::parse(c.text, "bad.plist");
        ASSERT_FALSE(a.ok()) << c.text;
        EXPECT_EQ(a.error().file, "bad.plist");
        EXPECT_NE(a.error().message.find(c.says), std::string::npos) << c.text << "\n"
                                                                     << a.error().text();
    }
}

}  // namespace
}  // namespace ld
