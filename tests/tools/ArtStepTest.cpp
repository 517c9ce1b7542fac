/*
 * Builds the game's art once into a temporary folder and holds the result against the committed
 * resources, the manifest and the rules for packed atlases. The suite setup starts the tool and
 * keeps its exit code; each test first asserts that code and then walks the built files. The tests
 * only read the shared output, so their order does not matter.
 */
#include <spawn.h>
#include <sys/wait.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "platform/files/FileUtils.h"
#include "platform/sprite/SpriteAtlas.h"
#include "platform/sprite/Texture.h"
#include "support/Subprocess.h"
#include "support/TempDir.h"

extern char** environ;

namespace ld {
namespace {

namespace fs = std::filesystem;

const fs::path kResources = fs::path(LD_SOURCE_ROOT) / "Resources";

// Runs a program in a home nothing has run in, as on a fresh machine, so that output which
// depends on the machine differs every time, not once.
int run(std::vector<std::string> args) {
    // posix_spawn wants arrays of writable C strings ending in a null pointer. The pointers lead
    // into args and env, so neither may change before the spawn.
    std::vector<char*> argv;
    for (std::string& a : args) {
        argv.push_back(a.data());
    }
    argv.push_back(nullptr);
    test::TempDir home;
    std::vector<std::string> env = test::environmentWithHome(home.path().string());
    std::vector<char*> envp;
    for (std::string& e : env) {
        envp.push_back(e.data());
    }
    envp.push_back(nullptr);
    pid_t pid = 0;
    // posix_spawn does not search PATH, so the first argument must be the path of the program.
    if (posix_spawn(&pid, argv[0], nullptr, nullptr, argv.data(), envp.data()) != 0) {
        return -1;
    }
    int status = 0;
    // Waiting here also keeps the temporary home in place until the child has ended, since home is
    // removed when this function returns.
    waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Gives an empty string when the file cannot be read, so a built file with content that has no
// committed twin shows up as a difference instead of ending the test.
std::string slurp(const fs::path& p) {
    Result<std::string> r = FileUtils::readPath(p);
    return r.ok() ? r.value() : std::string();
}

std::set<std::string> manifestPaths() {
    std::set<std::string> out;
    std::ifstream in(fs::path(LD_SOURCE_ROOT) / "assets/manifest.tsv");
    std::string line;
    while (std::getline(in, line)) {
        // The first cell is the path. A line without a tab is taken whole, because find then
        // returns npos. The header's "path" lands in the set too, which does no harm to a lookup
        // of built files.
        out.insert(line.substr(0, line.find('\t')));
    }
    return out;
}

// One build for the whole suite: it is the slow part.
class ArtStepTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        // Held by pointer so that the folder is removed at suite teardown and not at some point
        // during static destruction.
        out = new test::TempDir();
        rc = run({LD_TOOL_PATH, "assets", "build", "--out", out->path().string(), "art"});
    }
    static void TearDownTestSuite() {
        delete out;
        out = nullptr;
    }

    // Paths relative to the output folder, sorted so that failures are listed in the same order on
    // each run.
    static std::vector<fs::path> built() {
        std::vector<fs::path> files;
        for (const auto& e : fs::recursive_directory_iterator(out->path())) {
            if (e.is_regular_file()) {
                files.push_back(fs::relative(e.path(), out->path()));
            }
        }
        std::sort(files.begin(), files.end());
        return files;
    }

    static test::TempDir* out;
    static int rc;
};

test::TempDir* ArtStepTest::out = nullptr;
// Stays at -1, and so fails each test's first assertion, unless the build has run and returned
// zero.
int ArtStepTest::rc = -1;

TEST_F(ArtStepTest, RebuildsTheCommittedResourcesByteForByte) {
    ASSERT_EQ(rc, 0);
    const std::vector<fs::path> files = built();
    // Guards against a build that succeeds but writes next to nothing, which the loop below would
    // pass.
    ASSERT_GT(files.size(), 100u);
    std::vector<std::string> differ;
    for (const fs::path& rel : files) {
        // Only built files are looked up, so a committed file that this step does not make is not
        // reported.
        if (slurp(out->path() / rel) != slurp(kResources / rel)) {
            differ.push_back(rel.string());
        }
    }
    EXPECT_TRUE(differ.empty()) << "rebuild differs from Resources/ (run lantern-tool assets "
                                   "build art, then commit): "
                                << ::testing::PrintToString(differ);
}

TEST_F(ArtStepTest, EveryFileItWritesIsInTheManifest) {
    ASSERT_EQ(rc, 0);
    const std::set<std::string> listed = manifestPaths();
    std::vector<std::string> unlisted;
    for (const fs::path& rel : built()) {
        // The generic form uses forward slashes, as a manifest path does.
        if (!listed.count(rel.generic_string())) {
            unlisted.push_back(rel.generic_string());
        }
    }
    EXPECT_TRUE(unlisted.empty()) << ::testing::PrintToString(unlisted);
}

bool overlap(const Rect& a, const Rect& b) {
    // The comparisons are strict, so frames may touch: spans 0 to 10 and 10 to 20 do not overlap.
    return a.minX() < b.maxX() && b.minX() < a.maxX() && a.minY() < b.maxY() && b.minY() < a.maxY();
}

// Looks at x0 up to but not including x1; one pixel that is not fully transparent is enough.
bool rowHasInk(const Texture& t, int x0, int x1, int y) {
    for (int x = x0; x < x1; ++x) {
        if (t.pixelAt(x, y).a > 0) {
            return true;
        }
    }
    return false;
}

bool columnHasInk(const Texture& t, int x, int y0, int y1) {
    for (int y = y0; y < y1; ++y) {
        if (t.pixelAt(x, y).a > 0) {
            return true;
        }
    }
    return false;
}

// The packer's promises: frames inside the picture, apart from each other, trimmed to their
// ink, and the trim recorded so the untrimmed frame can be rebuilt.
TEST_F(ArtStepTest, AtlasesHoldTightlyTrimmedFramesThatDoNotOverlap) {
    ASSERT_EQ(rc, 0);
    int atlases = 0;
    for (const fs::path& rel : built()) {
        if (rel.extension() != ".plist") {
            continue;
        }
        SCOPED_TRACE(rel.string());
        ++atlases;
        Result<SpriteAtlas> a = SpriteAtlas::readFile(out->path() / rel);
        ASSERT_TRUE(a.ok()) << a.error().text();
        EXPECT_EQ(a->format, 2);
        EXPECT_EQ(a->textureName, rel.stem().string() + ".png");
        // The picture is looked for beside its plist, under the name the atlas itself gives.
        Result<RefPtr<Texture>> tex =
            Texture::decode(slurp(out->path() / rel.parent_path() / a->textureName), rel);
        ASSERT_TRUE(tex.ok());
        const Texture& t = *tex.value();
        for (size_t i = 0; i < a->frames.size(); ++i) {
            const AtlasFrame& f = a->frames[i];
            SCOPED_TRACE(f.name);
            EXPECT_FALSE(f.rotated);
            const Rect& r = f.rect;
            // These four stop the test on failure, because the ink checks below read pixels at the
            // frame's edges.
            ASSERT_GE(r.minX(), 0);
            ASSERT_GE(r.minY(), 0);
            ASSERT_LE(r.maxX(), t.getPixelsWide());
            ASSERT_LE(r.maxY(), t.getPixelsHigh());
            // Comparing with earlier frames only covers each pair once.
            for (size_t j = 0; j < i; ++j) {
                EXPECT_FALSE(overlap(r, a->frames[j].rect)) << "overlaps " << a->frames[j].name;
            }
            // The maximum edges are exclusive: a frame at x 54 with width 8 has x1 = 62, and its
            // last column is 61.
            const int x0 = static_cast<int>(r.minX()), x1 = static_cast<int>(r.maxX());
            const int y0 = static_cast<int>(r.minY()), y1 = static_cast<int>(r.maxY());
            // Ink in all four border lines means that no side could be cut any closer.
            EXPECT_TRUE(rowHasInk(t, x0, x1, y0) && rowHasInk(t, x0, x1, y1 - 1) &&
                        columnHasInk(t, x0, y0, y1) && columnHasInk(t, x1 - 1, y0, y1))
                << "not trimmed to its ink";
            // The trimmed box must lie inside the untrimmed frame where the offset puts it.
            const float left = (f.sourceSize.width - r.size.width) / 2 + f.offset.x;
            // The offset is measured between centres with y pointing up, hence the minus. A 20x28
            // box from a 24x32 frame with offset (1, -1) gives left = 2 + 1 = 3 and top = 2 + 1 =
            // 3, so it ends at 23 and 31, inside the frame.
            const float top = (f.sourceSize.height - r.size.height) / 2 - f.offset.y;
            EXPECT_GE(left, 0);
            EXPECT_GE(top, 0);
            EXPECT_LE(left + r.size.width, f.sourceSize.width);
            EXPECT_LE(top + r.size.height, f.sourceSize.height);
            // An odd margin needs a half offset to land on a whole pixel: with widths 23 and 20
            // and offset -1.5, left is 1.5 - 1.5 = 0.
            EXPECT_EQ(left, static_cast<int>(left)) << "the trim starts between pixels";
        }
    }
    // Without this the test would pass on a build that holds no atlas.
    EXPECT_GT(atlases, 20);
}

}  // namespace
}  // namespace ld
