/*
 * Pins down the exact text that the tool's atlas dump prints, and how it fails on input that is no
 * atlas. Each test runs the tool as a separate process on a fixture or on a plist written to a
 * temporary folder, then compares exit code and streams. Output is compared as whole strings, so a
 * change in key order, indentation or number format fails here.
 */
#include <gtest/gtest.h>

#include "support/Subprocess.h"
#include "support/TempDir.h"

namespace ld {
namespace {

using test::runTool;
using test::shellQuote;

const std::string kDir = std::string(LD_TEST_FIXTURES) + "/sprite/";

// The frames shared by both fixture formats. The %s is no printf argument: expected() replaces it
// by hand.
const char* kHeroFrames = R"(  "frames": {
    "coin.png": {
      "x": 54,
      "y": 2,
      "w": 8,
      "h": 8,
      "rotated": false,
      "offsetX": 0,
      "offsetY": 0,
      "sourceW": 8,
      "sourceH": 8
    },%s
    "run_01.png": {
      "x": 2,
      "y": 2,
      "w": 20,
      "h": 28,
      "rotated": false,
      "offsetX": 1,
      "offsetY": -1,
      "sourceW": 24,
      "sourceH": 32
    },
    "run_02.png": {
      "x": 24,
      "y": 2,
      "w": 20,
      "h": 28,
      "rotated": true,
      "offsetX": -1.5,
      "offsetY": 2,
      "sourceW": 23,
      "sourceH": 36
    }
  }
}
)";

// Format 3 adds a second name for the coin, dumped as a full entry with the same numbers as
// coin.png. For format 2 the marker is replaced by nothing and the text closes up.
std::string expected(int format) {
    std::string alias = format == 3 ? R"(
    "coin_big.png": {
      "x": 54,
      "y": 2,
      "w": 8,
      "h": 8,
      "rotated": false,
      "offsetX": 0,
      "offsetY": 0,
      "sourceW": 8,
      "sourceH": 8
    },)"
                                    : "";
    std::string frames = kHeroFrames;
    // The 2 is the length of the marker "%s".
    frames.replace(frames.find("%s"), 2, alias);
    return "{\n  \"format\": " + std::to_string(format) + ",\n  \"texture\": \"hero.png\",\n" +
           frames;
}

TEST(AtlasDumpTest, DumpsTexturePackerAtlasesWithRotatedFrames) {
    // One expected text for both formats shows that the dump does not depend on how the plist
    // spells its frames, apart from the format number and the alias.
    for (int format : {2, 3}) {
        std::string file = kDir + "hero-format" + std::to_string(format) + ".plist";
        auto run = runTool("atlas dump " + shellQuote(file));
        EXPECT_EQ(run.exitCode, 0) << run.err;
        EXPECT_EQ(run.out, expected(format));
    }
}

// With no metadata the dump reports format 0 and takes the picture's name from the plist:
// coins.plist gives coins.png. The offset 0.1 must also come out as 0.1, without float digits
// behind it.
TEST(AtlasDumpTest, AnAtlasWithoutMetadataNamesThePlistsPicture) {
    test::TempDir dir;
    auto file = dir.write("coins.plist", R"(<plist><dict><key>frames</key><dict>
      <key>c</key><dict><key>x</key><integer>1</integer><key>y</key><integer>2</integer>
      <key>width</key><integer>3</integer><key>height</key><integer>4</integer>
      <key>offsetX</key><real>0.1</real><key>offsetY</key><real>0</real>
      <key>originalWidth</key><integer>5</integer><key>originalHeight</key><integer>6</integer>
      </dict></dict></dict></plist>)");
    auto run = runTool("atlas dump " + shellQuote(file.string()));
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.out, R"({
  "format": 0,
  "texture": "coins.png",
  "frames": {
    "c": {
      "x": 1,
      "y": 2,
      "w": 3,
      "h": 4,
      "rotated": false,
      "offsetX": 0.1,
      "offsetY": 0,
      "sourceW": 5,
      "sourceH": 6
    }
  }
}
)");
}

TEST(AtlasDumpTest, BadAtlasesExitNonZeroWithTheParsersMessage) {
    test::TempDir dir;
    auto notAtlas = dir.write("table.plist",
                              "<plist><dict><key>configList</key><array/>"
                              "</dict></plist>");
    auto run = runTool("atlas dump " + shellQuote(notAtlas.string()));
    EXPECT_EQ(run.exitCode, 1);
    // Nothing may reach standard output on failure, so a caller that redirects it gets no
    // half-made JSON.
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err, notAtlas.string() + ": no \"frames\" dictionary (not a sprite atlas)\n");

    auto cut = dir.write("cut.plist", "<plist>\n<dict><key>frames</key>\n<dict>");
    run = runTool("atlas dump " + shellQuote(cut.string()));
    EXPECT_EQ(run.exitCode, 1);
    // Only the file name and colon are checked, which leaves the wording of the XML error free.
    EXPECT_NE(run.err.find(cut.string() + ":"), std::string::npos) << run.err;
}

}  // namespace
}  // namespace ld
