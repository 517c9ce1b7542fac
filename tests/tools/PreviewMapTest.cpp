#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/files/FileUtils.h"
#include "platform/sprite/Texture.h"
#include "support/Subprocess.h"
#include "support/TempDir.h"

namespace ld {
namespace {

namespace fs = std::filesystem;

const fs::path kPreviewResources = fs::path(LD_SOURCE_ROOT) / "Resources";

constexpr int kColumns = 40;  // 960 px: camera x from 0 to 160
constexpr int kSkyColumn = 15;
constexpr int kSkyRow = 10;
constexpr int kItemX = 240, kItemY = 96;
constexpr int kEnemyX = 480, kEnemyY = 24;

// Map 7 of a small resource folder: earth along the bottom row, one sky platform tile in
// "map2", a red packet and a luggage pile (code 15, so kind 5) standing on the ground.
std::string fixtureMap() {
    auto layer = [](const char* name, int row, int column, int gid) {
        std::string csv;
        for (int r = 0; r < 20; ++r) {
            for (int c = 0; c < kColumns; ++c) {
                const bool filled = r == row && (column < 0 || c == column);
                csv += std::to_string(filled ? gid : 0);
                csv += (r == 19 && c == kColumns - 1) ? "\n" : ",";
            }
            csv += "\n";
        }
        return std::string("<layer name=\"") + name + "\" width=\"40\" height=\"20\"><data " +
               "encoding=\"csv\">\n" + csv + "</data></layer>\n";
    };
    auto object = [](int x, int y, int id) {
        return "<object x=\"" + std::to_string(x) + "\" y=\"" + std::to_string(480 - y - 24) +
               "\" width=\"24\" height=\"24\"><properties><property name=\"id\" type=\"int\" "
               "value=\"" +
               std::to_string(id) + "\"/></properties></object>\n";
    };
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
           "<map version=\"1.10\" orientation=\"orthogonal\" width=\"40\" height=\"20\" "
           "tilewidth=\"24\" tileheight=\"24\">\n"
           "<tileset firstgid=\"1\" name=\"tiles\" tilewidth=\"24\" tileheight=\"24\" "
           "tilecount=\"24\" columns=\"8\"><image source=\"tiles.png\" width=\"192\" "
           "height=\"72\"/></tileset>\n" +
           layer("map", 19, -1, 2) + layer("map2", kSkyRow, kSkyColumn, 10) +
           "<objectgroup name=\"enemy\">" + object(kEnemyX, kEnemyY, 15) + "</objectgroup>\n" +
           "<objectgroup name=\"item\">" + object(kItemX, kItemY, 4) + "</objectgroup>\n" +
           "</map>\n";
}

class PreviewMapTest : public ::testing::Test {
protected:
    void SetUp() override {
        for (const char* name :
             {"map/tiles.png", "map/mapBack/back1_0.jpg", "map/mapBack/back1_1.png",
              "map/mapBack/back1_2.png", "item/item_4.png", "action/enemy/enemyE.png"}) {
            fs::create_directories((res / name).parent_path());
            fs::copy_file(kPreviewResources / name, res / name);
        }
        dir.write("res/map/00007.tmx", fixtureMap());
    }

    static RefPtr<Texture> load(const fs::path& p) {
        Result<std::string> bytes = FileUtils::readPath(p);
        if (!bytes) {
            return nullptr;
        }
        Result<RefPtr<Texture>> t = Texture::decode(bytes.value(), p.string());
        return t ? t.value() : nullptr;
    }

    test::RunResult preview(const std::string& args) {
        return test::runTool("map preview " + args + " --resources " +
                             test::shellQuote(res.string()));
    }

    test::TempDir dir;
    fs::path res = dir.path() / "res";
    fs::path shot = dir.path() / "shot.png";
};

bool near(Color4B a, Color4B b) {
    auto d = [](uint8_t x, uint8_t y) { return std::abs(int(x) - int(y)) <= 2; };
    return d(a.r, b.r) && d(a.g, b.g) && d(a.b, b.b);
}

std::string text(Color4B c) {
    return std::to_string(c.r) + "," + std::to_string(c.g) + "," + std::to_string(c.b) + "," +
           std::to_string(c.a);
}

// Each check: a pixel of a source picture and where the preview must show it, in screen
// pixels from the top left, for the camera at x.
struct Spot {
    const char* what;
    const char* picture;
    int px, py;
    int (*sx)(int cameraX);
    int sy;
};

const Spot kSpots[] = {
    {"earth tile in the bottom row", "map/tiles.png", 36, 12,
     [](int x) { return 20 * 24 + 12 - x; }, 480 - 12},
    {"sky platform of map2", "map/tiles.png", 36, 36,
     [](int x) { return kSkyColumn * 24 + 12 - x; }, kSkyRow * 24 + 12},
    {"red packet standing on its cell corner", "item/item_4.png", 24, 30,
     [](int x) { return kItemX + 24 - x; }, 480 - kItemY - 48 + 30},
    {"luggage pile centred on its x", "action/enemy/enemyE.png", 48, 50,
     [](int x) { return kEnemyX - x; }, 480 - kEnemyY - 100 + 50},
    {"sky picture hung from the top", "map/mapBack/back1_0.jpg", 400, 5, [](int) { return 400; },
     5},
};

TEST_F(PreviewMapTest, DrawsTilesObjectsAndBackgroundWhereARunShowsThemAtTheCamera) {
    for (int cameraX : {0, 48, 160}) {
        SCOPED_TRACE("camera x " + std::to_string(cameraX));
        test::RunResult run = preview("7 --screenshot " + test::shellQuote(shot.string()) +
                                      " --x " + std::to_string(cameraX));
        ASSERT_EQ(run.exitCode, 0) << run.err;
        RefPtr<Texture> png = load(shot);
        ASSERT_TRUE(png);
        ASSERT_EQ(png->getPixelsWide(), 800);
        ASSERT_EQ(png->getPixelsHigh(), 480);
        for (const Spot& s : kSpots) {
            RefPtr<Texture> source = load(res / s.picture);
            ASSERT_TRUE(source) << s.picture;
            const Color4B want = source->pixelAt(s.px, s.py);
            ASSERT_EQ(want.a, 255) << s.what << ": pick an opaque pixel of " << s.picture;
            // The software rasteriser may repeat a row or column inside a picture, so the
            // pixel is looked for one pixel around its place.
            bool found = false;
            for (int dy = -1; dy <= 1; ++dy) {
                for (int dx = -1; dx <= 1; ++dx) {
                    found = found || near(png->pixelAt(s.sx(cameraX) + dx, s.sy + dy), want);
                }
            }
            EXPECT_TRUE(found) << s.what << ": " << text(png->pixelAt(s.sx(cameraX), s.sy))
                               << " for " << text(want);
        }
        fs::remove(shot);
    }
}

// Panning moves the camera 8 px a frame and starts again from the map's beginning after its
// end: the last frame is the still preview at that camera x.
TEST_F(PreviewMapTest, ScrollingEndsOnTheStillPreviewOfWhereTheCameraGot) {
    const fs::path still = dir.path() / "still.png";
    struct Case {
        int startX, frames, endX;
    };
    for (Case c : {Case{0, 6, 48}, Case{40, 15, 160}, Case{160, 1, 0}, Case{152, 3, 8}}) {
        SCOPED_TRACE("from " + std::to_string(c.startX) + " for " + std::to_string(c.frames));
        test::RunResult scroll =
            preview("7 --scroll --headless --frames " + std::to_string(c.frames) + " --x " +
                    std::to_string(c.startX) + " --screenshot " + test::shellQuote(shot.string()));
        ASSERT_EQ(scroll.exitCode, 0) << scroll.err;
        test::RunResult stop = preview("7 --x " + std::to_string(c.endX) + " --screenshot " +
                                       test::shellQuote(still.string()));
        ASSERT_EQ(stop.exitCode, 0) << stop.err;
        EXPECT_EQ(FileUtils::readPath(shot).value(), FileUtils::readPath(still).value());
    }
}

TEST_F(PreviewMapTest, RefusesBadInputWithAMessageAndWritesNothing) {
    const std::string to = " --screenshot " + test::shellQuote(shot.string());
    struct Case {
        std::string args;
        int exitCode;
        std::string says;
    };
    const std::vector<Case> cases = {
        {"9" + to, 1, "map/00009.tmx"},
        {"7" + to + " --x 161", 1, "outside 0..160"},
        {"7" + to + " --x -8", 2, "--x -8"},
        {"seven" + to, 2, "seven"},
        {"7", 2, "--screenshot"},
        {"7" + to + " --zoom 2", 2, "--zoom"},
        {"7 --scroll --headless" + to, 2, "--frames"},
        {"7" + to + " --frames 3", 2, "--scroll"},
        {"9 --scroll --headless --frames 2" + to, 1, "map/00009.tmx"},
    };
    for (const Case& c : cases) {
        test::RunResult run = preview(c.args);
        EXPECT_EQ(run.exitCode, c.exitCode) << c.args;
        EXPECT_NE(run.err.find(c.says), std::string::npos) << c.args << ": " << run.err;
        EXPECT_FALSE(fs::exists(shot)) << c.args;
    }
}

TEST_F(PreviewMapTest, AMissingPictureIsNamed) {
    for (const char* name : {"item/item_4.png", "map/tiles.png", "map/mapBack/back1_2.png"}) {
        fs::remove_all(res);
        SetUp();
        fs::remove(res / name);
        test::RunResult run = preview("7 --screenshot " + test::shellQuote(shot.string()));
        EXPECT_EQ(run.exitCode, 1) << name;
        EXPECT_NE(run.err.find(std::string("map preview: ")), std::string::npos) << run.err;
        EXPECT_NE(run.err.find(name), std::string::npos) << run.err;
        EXPECT_FALSE(fs::exists(shot)) << name;
    }
}

}  // namespace
}  // namespace ld
