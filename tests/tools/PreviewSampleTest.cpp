#include <gtest/gtest.h>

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

RefPtr<Texture> load(const fs::path& p) {
    Result<std::string> bytes = FileUtils::readPath(p);
    if (!bytes) {
        return nullptr;
    }
    Result<RefPtr<Texture>> t = Texture::decode(bytes.value(), p.string());
    return t ? t.value() : nullptr;
}

// Pixels that differ between two pictures inside a box (screen pixels from the top left).
int differing(const Texture& a, const Texture& b, int x0, int y0, int x1, int y1) {
    int n = 0;
    for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < x1; ++x) {
            const Color4B p = a.pixelAt(x, y);
            const Color4B q = b.pixelAt(x, y);
            n += p.r != q.r || p.g != q.g || p.b != q.b ? 1 : 0;
        }
    }
    return n;
}

// The sample is the map's preview at the same camera with the runner and the HUD on top:
// it differs from the preview where those stand and nowhere else.
TEST(PreviewSampleTest, IsTheMapPreviewWithARunnerAndTheHudOnTop) {
    test::TempDir dir;
    const fs::path sample = dir.path() / "sample.png";
    const fs::path preview = dir.path() / "preview.png";
    for (int role : {1, 3}) {
        SCOPED_TRACE("role " + std::to_string(role));
        test::RunResult s =
            test::runTool("assets sample --screenshot " + test::shellQuote(sample.string()) +
                          " --role " + std::to_string(role));
        test::RunResult p = test::runTool("map preview 1 --x 200 --screenshot " +
                                          test::shellQuote(preview.string()));
        ASSERT_EQ(s.exitCode, 0) << s.err;
        ASSERT_EQ(p.exitCode, 0) << p.err;
        RefPtr<Texture> a = load(sample);
        RefPtr<Texture> b = load(preview);
        ASSERT_TRUE(a && b);
        ASSERT_EQ(a->getPixelsWide(), 800);
        ASSERT_EQ(a->getPixelsHigh(), 480);
        // Level 1 is flat under the start: the runner's 100 x 90 frame stands on the ground
        // top at y 144, 144 px from the screen's left edge.
        EXPECT_GT(differing(*a, *b, 144, 480 - 144 - 90, 244, 480 - 144), 1500);
        EXPECT_EQ(differing(*a, *b, 0, 480 - 144, 800, 480), 0) << "under the ground top";
        // The two panels and the pause button along the top.
        EXPECT_GT(differing(*a, *b, 10, 5, 415, 43), 10000);
        EXPECT_GT(differing(*a, *b, 732, 2, 788, 58), 1000);
        EXPECT_EQ(differing(*a, *b, 250, 60, 800, 480 - 144), 0) << "ahead of the runner";
    }
}

TEST(PreviewSampleTest, RefusesBadInput) {
    test::TempDir dir;
    const fs::path shot = dir.path() / "shot.png";
    const std::string to = " --screenshot " + test::shellQuote(shot.string());
    struct Case {
        std::string args;
        int exitCode;
        std::string says;
    };
    const std::vector<Case> cases = {
        {to + " --role 4", 2, "--role 4"},
        {to + " --map 9999", 1, "map/09999.tmx"},
        {to + " --x 99999", 1, "outside"},
        {"", 2, "--screenshot"},
    };
    for (const Case& c : cases) {
        test::RunResult run = test::runTool("assets sample" + c.args);
        EXPECT_EQ(run.exitCode, c.exitCode) << c.args;
        EXPECT_NE(run.err.find(c.says), std::string::npos) << c.args << ": " << run.err;
        EXPECT_FALSE(fs::exists(shot)) << c.args;
    }
}

}  // namespace
}  // namespace ld
