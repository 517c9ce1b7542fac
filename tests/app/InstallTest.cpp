#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "platform/files/FileUtils.h"
#include "support/Subprocess.h"
#include "support/TempDir.h"
#include "support/Text.h"

namespace ld {
namespace {

namespace fs = std::filesystem;
using test::RunResult;
using test::runShell;
using test::shellQuote;

std::string readInstalled(const fs::path& p) {
    auto r = FileUtils::readPath(p);
    return r.ok() ? r.value() : std::string();
}

using test::contains;

// Width and height from a PNG's header; {0, 0} when it is not a PNG.
std::pair<int, int> pngSize(const fs::path& p) {
    std::string data = readInstalled(p);
    if (data.size() < 24 || data.compare(0, 8, "\x89PNG\r\n\x1a\n") != 0) {
        return {0, 0};
    }
    auto be32 = [&](size_t at) {
        int v = 0;
        for (size_t i = 0; i < 4; ++i) {
            v = v << 8 | static_cast<unsigned char>(data[at + i]);
        }
        return v;
    };
    return {be32(16), be32(20)};
}

// The value of a key in a desktop entry's main group.
std::string desktopKey(const fs::path& file, const std::string& key) {
    std::ifstream in(file);
    std::string line;
    while (std::getline(in, line)) {
        if (line.starts_with(key + "=")) {
            return line.substr(key.size() + 1);
        }
    }
    return {};
}

// One install for the suite: `cmake --install` of this build into a temporary root.
class InstallTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        s_root = std::make_unique<test::TempDir>();
        s_install =
            runShell("DESTDIR=" + shellQuote(s_root->path().string()) + " cmake --install " +
                     shellQuote(LD_BUILD_DIR) + " --prefix /usr/local");
    }
    static void TearDownTestSuite() { s_root.reset(); }

    void SetUp() override { ASSERT_EQ(s_install.exitCode, 0) << s_install.output(); }

    static fs::path prefix() { return s_root->path() / "usr/local"; }

    // The installed game started in an empty folder elsewhere, with its own state and save.
    static RunResult runInstalled(const std::string& command, const std::string& args) {
        test::TempDir elsewhere;
        return runShell(
            "cd " + shellQuote(elsewhere.path().string()) +
            " && PATH=" + shellQuote((prefix() / "bin").string()) + ":\"$PATH\" XDG_STATE_HOME=" +
            shellQuote((elsewhere.path() / "state").string()) + " " + command + " --save-dir " +
            shellQuote((elsewhere.path() / "save").string()) + " " + args);
    }

    static std::unique_ptr<test::TempDir> s_root;
    static RunResult s_install;
};

std::unique_ptr<test::TempDir> InstallTest::s_root;
RunResult InstallTest::s_install;

TEST_F(InstallTest, EverythingLandsInTheUsualPlaces) {
    EXPECT_EQ(fs::status(prefix() / "bin/lantern-dash").permissions() & fs::perms::owner_exec,
              fs::perms::owner_exec);
    const std::string id = LD_APP_ID;
    EXPECT_TRUE(fs::is_regular_file(prefix() / "share/applications" / (id + ".desktop")));
    EXPECT_TRUE(fs::is_regular_file(prefix() / "share/metainfo" / (id + ".metainfo.xml")));

    // Every file the game loads is there.
    std::ifstream manifest(fs::path(LD_SOURCE_ROOT) / "assets/manifest.tsv");
    std::string line;
    std::getline(manifest, line);
    size_t files = 0;
    while (std::getline(manifest, line)) {
        std::string path = line.substr(0, line.find('\t'));
        std::string kind =
            line.substr(path.size() + 1, line.find('\t', path.size() + 1) - path.size() - 1);
        if (kind == "frame" || kind == "setting") {
            continue;
        }
        ++files;
        EXPECT_TRUE(fs::is_regular_file(prefix() / "share/lantern-dash/Resources" / path)) << path;
    }
    EXPECT_GT(files, 0u);

    std::string icon = desktopKey(prefix() / "share/applications" / (id + ".desktop"), "Icon");
    EXPECT_EQ(icon, id);
    for (int size : {16, 24, 32, 48, 64, 128, 256, 512}) {
        std::string dir = std::to_string(size) + "x" + std::to_string(size);
        auto got = pngSize(prefix() / "share/icons/hicolor" / dir / "apps" / (icon + ".png"));
        EXPECT_EQ(got, std::make_pair(size, size)) << dir;
    }
}

TEST_F(InstallTest, TheDesktopEntryAndMetainfoValidate) {
    const std::string id = LD_APP_ID;
    RunResult desktop = runShell("desktop-file-validate " +
                                 shellQuote((prefix() / "share/applications" / (id + ".desktop"))));
    EXPECT_EQ(desktop.exitCode, 0) << desktop.output();
    EXPECT_EQ(desktop.output(), "");
    // validate-tree also checks that the metainfo's launchable names an installed entry.
    RunResult metainfo =
        runShell("appstreamcli validate-tree --no-net " + shellQuote(prefix().string()));
    EXPECT_EQ(metainfo.exitCode, 0) << metainfo.output();
    EXPECT_TRUE(contains(metainfo.output(), id + ".metainfo.xml")) << metainfo.output();

    std::string xml = readInstalled(prefix() / "share/metainfo" / (id + ".metainfo.xml"));
    EXPECT_TRUE(contains(xml, "<release version=\"" LD_VERSION "\""))
        << "the metainfo's newest release is not this version";
    EXPECT_EQ(desktopKey(prefix() / "share/applications" / (id + ".desktop"), "Exec"),
              "lantern-dash");
}

TEST_F(InstallTest, TheInstalledGameRunsFromAnotherFolderOnItsInstalledResources) {
    std::string exec =
        desktopKey(prefix() / "share/applications" / (std::string(LD_APP_ID) + ".desktop"), "Exec");
    ASSERT_FALSE(exec.empty());
    RunResult game = runInstalled(exec, "--headless --frames 3");
    EXPECT_EQ(game.exitCode, 0) << game.output();
    EXPECT_TRUE(contains(
        game.err, "resources: " + (prefix() / "share/lantern-dash/Resources").string() + "\n"))
        << game.err;
    EXPECT_TRUE(contains(game.err, "headless run: 3 frames")) << game.err;

    // The gallery draws real art and fonts: nothing may be missing.
    test::TempDir shots;
    fs::path shot = shots.path() / "gallery.png";
    RunResult gallery =
        runInstalled(exec, "--gallery --headless --frames 2 --screenshot " + shellQuote(shot));
    EXPECT_EQ(gallery.exitCode, 0) << gallery.output();
    EXPECT_FALSE(contains(gallery.output(), "warning:")) << gallery.output();
    EXPECT_FALSE(contains(gallery.output(), "error:")) << gallery.output();
    EXPECT_GT(pngSize(shot).first, 0) << gallery.output();

    RunResult version = runInstalled(exec, "--version");
    EXPECT_TRUE(contains(version.out, "lantern-dash " LD_VERSION " (")) << version.output();
}

TEST_F(InstallTest, ResourcesBesideTheBinaryOrNamedOnTheCommandLineComeFirst) {
    // A moved install: the binary finds its prefix from its own folder.
    test::TempDir moved;
    fs::create_directories(moved.path() / "bin");
    fs::copy_file(prefix() / "bin/lantern-dash", moved.path() / "bin/lantern-dash");
    fs::create_directories(moved.path() / "share/lantern-dash/Resources");
    fs::create_directories(moved.path() / "other");
    struct Case {
        const char* name;
        const char* besideBinary;  // a folder made before the run, when set
        const char* option;
        std::string expected;
    };
    const Case cases[] = {
        {"the prefix, found from the binary", nullptr, "",
         (moved.path() / "share/lantern-dash/Resources").string()},
        {"beside the binary", "bin/Resources", "", (moved.path() / "bin/Resources").string()},
        {"--resources", "bin/Resources", "--resources ../other", "../other"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.besideBinary) {
            fs::create_directories(moved.path() / c.besideBinary);
        }
        RunResult r =
            runShell("cd " + shellQuote((moved.path() / "bin").string()) +
                     " && ./lantern-dash --headless --frames 1 --save-dir ../save " + c.option);
        EXPECT_TRUE(contains(r.err, "resources: " + c.expected + "\n")) << r.err;
        // The folders are empty: the splash names the first table it lacks, and the game
        // does not start.
        EXPECT_EQ(r.exitCode, 1) << r.output();
        EXPECT_TRUE(contains(r.err, "The game cannot start: config/skill.plist: cannot open"))
            << r.err;
    }
}

}  // namespace
}  // namespace ld
