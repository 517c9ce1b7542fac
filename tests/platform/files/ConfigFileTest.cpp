#include "platform/files/ConfigFile.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "support/TempDir.h"

namespace ld {
namespace {

namespace fs = std::filesystem;

TEST(ConfigFileTest, NamesAndValuesInFileOrder) {
    auto file = ConfigFile::parse(
        "# a comment\n"
        "\n"
        "  width = 960  \r\n"
        "title=Lantern  Dash # after the value\n"
        "empty =\n"
        "key-2 = a = b\n",
        "c.conf");
    ASSERT_TRUE(file) << file.error().text();
    const auto& e = file->entries;
    ASSERT_EQ(e.size(), 4u);
    EXPECT_EQ(e[0].line, 3);
    EXPECT_EQ(e[0].name, "width");
    EXPECT_EQ(e[0].value, "960");
    EXPECT_EQ(e[1].value, "Lantern  Dash");
    EXPECT_EQ(e[2].value, "");
    EXPECT_EQ(e[3].name, "key-2");
    EXPECT_EQ(e[3].value, "a = b");
}

TEST(ConfigFileTest, ABadLineIsNamedByFileAndNumber) {
    struct Case {
        const char* text;
        int line;
        const char* message;
    };
    const Case cases[] = {
        {"# ok\nwidth 960", 2, "expected \"name = value\", found \"width 960\""},
        {"= 3", 1, "a name is missing"},
        {"full screen = yes", 1, "\"full screen\" is not a name"},
    };
    for (const Case& c : cases) {
        auto file = ConfigFile::parse(c.text, "c.conf");
        ASSERT_FALSE(file) << c.text;
        EXPECT_EQ(file.error().text().substr(0, 7), "c.conf:");
        EXPECT_EQ(file.error().line, c.line);
        EXPECT_NE(file.error().message.find(c.message), std::string::npos) << file.error().message;
    }
}

TEST(ConfigFileTest, LoadTellsAMissingFileFromABrokenOne) {
    test::TempDir dir;
    EXPECT_FALSE(ConfigFile::load(dir.path() / "none.conf"));
    auto good = ConfigFile::load(dir.write("good.conf", "a = 1\n"));
    ASSERT_TRUE(good && *good);
    EXPECT_EQ((*good)->entries.size(), 1u);
    auto bad = ConfigFile::load(dir.write("bad.conf", "a\n"));
    ASSERT_TRUE(bad);
    ASSERT_FALSE(*bad);
    EXPECT_EQ(bad->error().text(),
              (dir.path() / "bad.conf").string() + ":1: expected \"name = value\", found \"a\"");
    fs::create_directories(dir.path() / "dir.conf");
    auto folder = ConfigFile::load(dir.path() / "dir.conf");
    ASSERT_TRUE(folder);
    EXPECT_FALSE(*folder);

    // Well-formed lines, but more of them than a settings file has.
    std::string lines;
    while (lines.size() <= ConfigFile::kMaxBytes) {
        lines += "name = value\n";
    }
    for (const fs::path& path : {fs::path("/dev/zero"), dir.write("huge.conf", lines)}) {
        auto refused = ConfigFile::load(path);
        ASSERT_TRUE(refused && !*refused) << path;
        EXPECT_EQ(refused->error().file, path.string());
        EXPECT_NE(refused->error().message.find("cannot be read: is "), std::string::npos)
            << refused->error().message;
    }
}

TEST(ConfigFileTest, SaveReplacesTheFileWholeAndMakesItsFolder) {
    test::TempDir dir;
    fs::path path = dir.path() / "new/folder/w.conf";
    ASSERT_TRUE(ConfigFile::save(path, "a = 1\n"));
    ASSERT_TRUE(ConfigFile::save(path, "b = 2\n"));
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    EXPECT_EQ(text.str(), "b = 2\n");
    EXPECT_FALSE(fs::exists(dir.path() / "new/folder/w.conf.new"));
    // A folder the game may not write to: refused, and nothing is left behind.
    fs::create_directories(dir.path() / "locked");
    chmod((dir.path() / "locked").c_str(), 0500);
    bool wrote = ConfigFile::save(dir.path() / "locked/w.conf", "a = 1\n");
    chmod((dir.path() / "locked").c_str(), 0700);
    if (getuid() != 0) {  // root writes anywhere
        EXPECT_FALSE(wrote);
        EXPECT_TRUE(fs::is_empty(dir.path() / "locked"));
    }
}

TEST(ConfigFileTest, TheFolderFollowsTheXdgRules) {
    const char* oldXdg = std::getenv("XDG_CONFIG_HOME");
    std::string savedXdg = oldXdg ? oldXdg : "";
    std::string home = std::getenv("HOME") ? std::getenv("HOME") : ".";
    setenv("XDG_CONFIG_HOME", "/config/xdg", 1);
    EXPECT_EQ(ConfigFile::directory(), fs::path("/config/xdg/lantern-dash"));
    setenv("XDG_CONFIG_HOME", "relative", 1);
    EXPECT_EQ(ConfigFile::directory(), fs::path(home) / ".config/lantern-dash");
    unsetenv("XDG_CONFIG_HOME");
    EXPECT_EQ(ConfigFile::directory(), fs::path(home) / ".config/lantern-dash");
    oldXdg ? setenv("XDG_CONFIG_HOME", savedXdg.c_str(), 1) : unsetenv("XDG_CONFIG_HOME");
}

}  // namespace
}  // namespace ld
