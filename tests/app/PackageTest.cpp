#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <set>
#include <sstream>
#include <string>

#include "support/Subprocess.h"
#include "support/TempDir.h"
#include "support/Text.h"

namespace ld {
namespace {

namespace fs = std::filesystem;
using test::RunResult;
using test::runShell;
using test::shellQuote;

using test::contains;

std::string trimmed(std::string s) {
    while (!s.empty() && (s.back() == '\n' || s.back() == ' ')) {
        s.pop_back();
    }
    return s;
}

std::vector<std::string> lines(const std::string& text) {
    std::vector<std::string> out;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        out.push_back(line);
    }
    return out;
}

// The package names a Depends field asks for, without versions and alternatives.
std::set<std::string> dependedOn(const std::string& field) {
    std::set<std::string> names;
    std::istringstream in(field);
    for (std::string item; std::getline(in, item, ',');) {
        size_t start = item.find_first_not_of(' ');
        size_t end = item.find_first_of(" (|", start);
        names.insert(item.substr(start, end - start));
    }
    return names;
}

// The .deb CPack builds from this build, unpacked into a root. Building it is slow, so one
// test looks at all of it.
class PackageTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        s_dir = std::make_unique<test::TempDir>();
        s_build = runShell("cpack -G DEB --config " +
                           shellQuote(std::string(LD_BUILD_DIR) + "/CPackConfig.cmake") + " -B " +
                           shellQuote(s_dir->path().string()));
        for (const auto& e : fs::directory_iterator(s_dir->path())) {
            if (e.path().extension() == ".deb") {
                s_deb = e.path();
            }
        }
        if (!s_deb.empty()) {
            runShell("dpkg-deb -x " + shellQuote(s_deb.string()) + " " +
                     shellQuote((s_dir->path() / "root").string()));
        }
    }
    static void TearDownTestSuite() { s_dir.reset(); }

    void SetUp() override { ASSERT_FALSE(s_deb.empty()) << s_build.output(); }

    static std::string field(const std::string& name) {
        return trimmed(runShell("dpkg-deb -f " + shellQuote(s_deb.string()) + " " + name).out);
    }
    static fs::path root() { return s_dir->path() / "root"; }

    void namedAndDescribedForApt();
    void dependsOnThePackageOfEveryLibraryTheGameLinks();
    void unpackedGameRunsOnItsPackagedResources();

    static std::unique_ptr<test::TempDir> s_dir;
    static RunResult s_build;
    static fs::path s_deb;
};

std::unique_ptr<test::TempDir> PackageTest::s_dir;
RunResult PackageTest::s_build;
fs::path PackageTest::s_deb;

void PackageTest::namedAndDescribedForApt() {
    std::string arch = trimmed(runShell("dpkg --print-architecture").out);
    EXPECT_EQ(s_deb.filename(), "lantern-dash_" LD_VERSION "_" + arch + ".deb");
    EXPECT_EQ(field("Package"), "lantern-dash");
    EXPECT_EQ(field("Version"), LD_VERSION);
    EXPECT_EQ(field("Architecture"), arch);
    EXPECT_EQ(field("Section"), "games");
    EXPECT_FALSE(field("Maintainer").empty());
    EXPECT_FALSE(field("Description").empty());
    // apt takes the file and finds everything it depends on.
    RunResult apt = runShell("apt-get --simulate install " + shellQuote(s_deb.string()));
    EXPECT_EQ(apt.exitCode, 0) << apt.output();
    EXPECT_TRUE(contains(apt.out, "Inst lantern-dash (" LD_VERSION)) << apt.output();
}

void PackageTest::dependsOnThePackageOfEveryLibraryTheGameLinks() {
    std::set<std::string> depends = dependedOn(field("Depends"));
    EXPECT_TRUE(depends.count("fonts-wqy-microhei")) << "the labels' Chinese font";

    fs::path game = root() / "usr/bin/lantern-dash";
    ASSERT_TRUE(fs::is_regular_file(game));
    std::string multiarch = trimmed(runShell("dpkg-architecture -qDEB_HOST_MULTIARCH").out);
    ASSERT_FALSE(multiarch.empty());
    std::vector<std::string> sonames;
    std::string quoted;
    for (const std::string& line : lines(runShell("readelf -d " + shellQuote(game)).out)) {
        if (size_t at = line.find("Shared library: ["); at != std::string::npos) {
            sonames.push_back(line.substr(at + 17, line.find(']', at) - at - 17));
            quoted += " " + shellQuote(sonames.back());
        }
    }
    ASSERT_GT(sonames.size(), 5u);
    const std::vector<std::string> owners = lines(runShell("dpkg -S" + quoted).out);
    for (const std::string& soname : sonames) {
        // The package that holds this architecture's copy of the library.
        std::string package;
        for (const std::string& owner : owners) {
            if (owner.ends_with("/" + multiarch + "/" + soname)) {
                package = owner.substr(0, owner.find(':'));
                break;
            }
        }
        ASSERT_FALSE(package.empty()) << soname;
        EXPECT_TRUE(depends.count(package))
            << soname << " comes with " << package << ", which Depends does not name";
    }
}

void PackageTest::unpackedGameRunsOnItsPackagedResources() {
    const std::string id = LD_APP_ID;
    for (const char* path :
         {"usr/share/lantern-dash/Resources/config/level.plist",
          "usr/share/icons/hicolor/256x256/apps", "usr/share/applications", "usr/share/metainfo"}) {
        EXPECT_TRUE(fs::exists(root() / path)) << path;
    }
    EXPECT_TRUE(fs::exists(root() / "usr/share/applications" / (id + ".desktop")));
    EXPECT_TRUE(fs::exists(root() / "usr/share/metainfo" / (id + ".metainfo.xml")));

    test::TempDir elsewhere;
    RunResult r = runShell("cd " + shellQuote(elsewhere.path().string()) + " && " +
                           shellQuote((root() / "usr/bin/lantern-dash").string()) +
                           " --headless --frames 2 --save-dir save");
    EXPECT_EQ(r.exitCode, 0) << r.output();
    EXPECT_TRUE(contains(
        r.err, "resources: " + (root() / "usr/share/lantern-dash/Resources").string() + "\n"))
        << r.err;
}

TEST_F(PackageTest, ItInstallsWithAptDeclaresWhatItNeedsAndRuns) {
    {
        SCOPED_TRACE("control fields");
        namedAndDescribedForApt();
    }
    {
        SCOPED_TRACE("dependencies");
        dependsOnThePackageOfEveryLibraryTheGameLinks();
    }
    {
        SCOPED_TRACE("unpacked game");
        unpackedGameRunsOnItsPackagedResources();
    }
}

}  // namespace
}  // namespace ld
