#include "platform/files/FileUtils.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include "support/TempDir.h"

namespace ld {
namespace {

class FileUtilsTest : public ::testing::Test {
protected:
    void SetUp() override { files.setResourceRoot(dir.path()); }
    void TearDown() override { files.setResourceRoot({}); }

    test::TempDir dir;
    FileUtils& files = FileUtils::getInstance();
};

TEST_F(FileUtilsTest, NamesThatCouldLeaveTheRootAreRefused) {
    const char* refused[] = {
        "",          "/etc/passwd", "../secret.plist",   "config/../../secret.plist",
        "config/..", "..",          "config\\..\\..\\x", "C:/Windows/win.ini",
        "c:x"};
    for (const char* name : refused) {
        EXPECT_TRUE(FileUtils::checkName(name).has_value()) << name;
        auto path = files.fullPath(name);
        ASSERT_FALSE(path.ok()) << name;
        EXPECT_EQ(path.error().file, name);
        EXPECT_FALSE(files.exists(name)) << name;
        EXPECT_FALSE(files.readFile(name).ok()) << name;
    }
    EXPECT_TRUE(FileUtils::checkName(std::string_view("a\0b", 3)).has_value());

    const char* accepted[] = {"config/level.plist", "map/00007.tmx", "a..b/c...png", "./x.png"};
    for (const char* name : accepted) {
        EXPECT_FALSE(FileUtils::checkName(name).has_value()) << name;
    }
}

TEST_F(FileUtilsTest, NamesRelativeToAnotherFileStayBelowTheRoot) {
    struct Case {
        const char* base;
        const char* relative;
        const char* name;  // null: refused
    };
    const Case cases[] = {
        {"map/00007.tmx", "tiles.tsx", "map/tiles.tsx"},
        {"map/00007.tmx", "../tiles/ground.tsx", "tiles/ground.tsx"},
        {"map/00007.tmx", "./a/../b.png", "map/b.png"},
        {"top.plist", "top.png", "top.png"},
        {"map/00007.tmx", "../../outside.png", nullptr},
        {"top.plist", "../top.png", nullptr},
        {"map/00007.tmx", "/etc/passwd", nullptr},
        {"map/00007.tmx", "..\\x.png", nullptr},
        {"map/00007.tmx", "", nullptr},
    };
    for (const Case& c : cases) {
        auto name = FileUtils::resolveRelative(c.base, c.relative);
        if (c.name) {
            ASSERT_TRUE(name.ok()) << c.relative << ": " << name.error().text();
            EXPECT_EQ(name.value(), c.name);
        } else {
            ASSERT_FALSE(name.ok()) << c.relative << " gave " << name.value();
            EXPECT_EQ(name.error().file, c.base);
            EXPECT_NE(name.error().message.find(c.relative), std::string::npos);
        }
    }
}

TEST_F(FileUtilsTest, ResolvesAndReadsBelowTheRoot) {
    dir.write("config/level.plist", std::string("a\0b", 3));
    auto path = files.fullPath("config/./level.plist");
    ASSERT_TRUE(path.ok());
    EXPECT_EQ(path.value(), dir.path() / "config/level.plist");
    EXPECT_TRUE(files.exists("config/level.plist"));
    EXPECT_FALSE(files.exists("config"));
    auto data = files.readFile("config/level.plist");
    ASSERT_TRUE(data.ok()) << data.error().text();
    EXPECT_EQ(data.value(), std::string("a\0b", 3));
}

TEST_F(FileUtilsTest, MissingFilesNameTheGameNameAndTheRoot) {
    EXPECT_FALSE(files.exists("map/00099.tmx"));
    auto data = files.readFile("map/00099.tmx");
    ASSERT_FALSE(data.ok());
    EXPECT_EQ(data.error().file, "map/00099.tmx");
    EXPECT_NE(data.error().message.find(dir.path().string()), std::string::npos);
    EXPECT_FALSE(files.readFile("").ok());
    dir.write("config/x", "");
    EXPECT_FALSE(files.readFile("config").ok());
    EXPECT_EQ(files.readFile("config/x").value(), "");
}

// Devices and pipes never end or never begin: only a regular file within the limit is read.
TEST_F(FileUtilsTest, ASmallFileIsARegularOneWithinItsLimit) {
    constexpr size_t kLimit = 1024;
    dir.write("exact", std::string(kLimit, 'x'));
    dir.write("over", std::string(kLimit + 1, 'x'));
    dir.write("empty", "");
    std::filesystem::create_directories(dir.path() / "folder");
    ASSERT_EQ(mkfifo((dir.path() / "pipe").c_str(), 0600), 0);
    struct Case {
        std::filesystem::path path;
        const char* message;  // null: read whole
    };
    const Case cases[] = {
        {dir.path() / "exact", nullptr},
        {dir.path() / "empty", nullptr},
        {dir.path() / "over", "is larger than 1 KiB, the most this file may be"},
        {dir.path() / "folder", "is a directory, not a file"},
        {dir.path() / "pipe", "is not a regular file"},
        {"/dev/zero", "is not a regular file"},
        {dir.path() / "none", "cannot open: No such file or directory"},
    };
    for (const Case& c : cases) {
        auto data = FileUtils::readSmallFile(c.path, kLimit);
        if (!c.message) {
            ASSERT_TRUE(data.ok()) << data.error().text();
            EXPECT_EQ(data.value().size(), std::filesystem::file_size(c.path));
            continue;
        }
        ASSERT_FALSE(data.ok()) << c.path;
        EXPECT_EQ(data.error().file, c.path.string());
        EXPECT_NE(data.error().message.find(c.message), std::string::npos) << data.error().message;
    }
}

TEST_F(FileUtilsTest, DefaultRootIsTheSourceTreeWhenNoneLiesNextToTheExecutable) {
    files.setResourceRoot({});
    EXPECT_EQ(files.resourceRoot(), std::filesystem::path(LD_SOURCE_RESOURCES));
}

}  // namespace
}  // namespace ld
