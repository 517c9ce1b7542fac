#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>

#include "platform/files/FileUtils.h"
#include "platform/sprite/Texture.h"
#include "support/Subprocess.h"
#include "support/TempDir.h"

namespace ld {
namespace {

namespace fs = std::filesystem;

const std::string kManifest = std::string(LD_SOURCE_ROOT) + "/assets/manifest.tsv";
const std::string kSheetResources = std::string(LD_SOURCE_ROOT) + "/Resources";

std::set<std::string> lines(const std::string& text) {
    std::set<std::string> out;
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line)) {
        out.insert(line);
    }
    return out;
}

TEST(PreviewSheetTest, LaysOutEveryPictureAndFrameOfTheManifest) {
    test::TempDir dir;
    const fs::path sheet = dir.path() / "sheet.png";
    test::RunResult run =
        test::runTool("assets sheet --screenshot " + test::shellQuote(sheet.string()) +
                      " --resources " + test::shellQuote(kSheetResources));
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const std::set<std::string> shown = lines(run.out);

    // Atlas pictures are shown as their frames; every other picture is shown itself.
    std::set<std::string> atlases;
    std::set<std::string> wanted;
    std::ifstream in(kManifest);
    std::string line;
    std::getline(in, line);
    std::vector<std::pair<std::string, std::string>> rows;
    while (std::getline(in, line)) {
        std::istringstream cells(line);
        std::string path, kind;
        std::getline(cells, path, '\t');
        std::getline(cells, kind, '\t');
        rows.emplace_back(path, kind);
        if (kind == "atlas") {
            atlases.insert(path.substr(0, path.size() - 6));
        }
    }
    for (const auto& [path, kind] : rows) {
        const bool atlasPicture = atlases.count(path.substr(0, path.size() - 4)) > 0;
        if (kind == "picture" || kind == "frame" || (kind == "texture" && !atlasPicture)) {
            wanted.insert(path);
        }
    }
    ASSERT_GT(wanted.size(), 300u);
    ASSERT_TRUE(wanted.count("map/tiles.png"));
    for (const std::string& w : wanted) {
        EXPECT_TRUE(shown.count(w)) << w << " is not on the sheet";
    }
    for (const auto& [path, kind] : rows) {
        if (kind == "atlas" || kind == "texture") {
            EXPECT_FALSE(shown.count(path) && !wanted.count(path)) << path;
        }
    }

    Result<std::string> bytes = FileUtils::readPath(sheet);
    ASSERT_TRUE(bytes);
    Result<RefPtr<Texture>> png = Texture::decode(bytes.value(), sheet.string());
    ASSERT_TRUE(png);
    // The design area's shape, so the engine draws it without bars.
    EXPECT_EQ(png.value()->getPixelsWide() * 3, png.value()->getPixelsHigh() * 5);
}

TEST(PreviewSheetTest, NamesEveryPictureItCannotLoadAndWritesNoSheet) {
    test::TempDir dir;
    const fs::path sheet = dir.path() / "sheet.png";
    dir.write("manifest.tsv",
              "path\tkind\tdescription\tsize\tloaded_by\n"
              "item/item_4.png\tpicture\tred packet\t48x48\tx\n"
              "item/item_99.png\tpicture\tnone\t48x48\tx\n"
              "action/enemy/enemyA/enemyA.plist\tatlas\tkind 1\t1x1\tx\n"
              "action/enemy/enemyA/enemyA.plist#enemyA_1.png\tframe\tframe 1\t1x1\tx\n"
              "action/enemy/enemyA/enemyA.plist#enemyA_9.png\tframe\tno frame 9\t1x1\tx\n"
              "action/enemy/nobody/nobody.plist#nobody_1.png\tframe\tno atlas\t1x1\tx\n");
    test::RunResult run =
        test::runTool("assets sheet --screenshot " + test::shellQuote(sheet.string()) +
                      " --manifest " + test::shellQuote((dir.path() / "manifest.tsv").string()) +
                      " --resources " + test::shellQuote(kSheetResources));
    EXPECT_EQ(run.exitCode, 1);
    for (const char* name : {"item/item_99.png", "enemyA.plist#enemyA_9.png",
                             "atlas action/enemy/nobody/nobody.plist"}) {
        EXPECT_NE(run.err.find(name), std::string::npos) << name << " in " << run.err;
    }
    EXPECT_EQ(run.err.find("item/item_4.png"), std::string::npos) << run.err;
    EXPECT_EQ(run.err.find("enemyA_1.png"), std::string::npos) << run.err;
    EXPECT_FALSE(fs::exists(sheet));

    test::RunResult noManifest =
        test::runTool("assets sheet --screenshot " + test::shellQuote(sheet.string()) +
                      " --manifest " + test::shellQuote((dir.path() / "none.tsv").string()));
    EXPECT_EQ(noManifest.exitCode, 1);
    EXPECT_NE(noManifest.err.find("none.tsv"), std::string::npos) << noManifest.err;
}

}  // namespace
}  // namespace ld
