#include "platform/core/Log.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/files/FileUtils.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"

namespace ld {
namespace {

std::string readLog(const std::filesystem::path& p) {
    auto r = FileUtils::readPath(p);
    return r.ok() ? r.value() : std::string();
}

class LogFileTest : public ::testing::Test {
protected:
    void TearDown() override { Log::closeFile(); }

    test::TempDir dir;
    test::LogCapture capture;  // keeps standard error quiet
};

TEST_F(LogFileTest, LinesReachTheFileWithTheirLevelAndStamp) {
    ASSERT_TRUE(Log::openFile(dir.path() / "state"));
    EXPECT_EQ(Log::filePath(), dir.path() / "state" / Log::kFileName);
    Log::info("video: dummy");
    Log::warning("no sound: none here");
    Log::error("cannot load map/00099.tmx");
    Log::closeFile();
    Log::info("after the file closed");

    std::string text = readLog(dir.path() / "state" / Log::kFileName);
    EXPECT_NE(text.find("] log opened 20"), std::string::npos) << text;
    EXPECT_NE(text.find("] video: dummy\n"), std::string::npos) << text;
    EXPECT_NE(text.find("] warning: no sound: none here\n"), std::string::npos) << text;
    EXPECT_NE(text.find("] error: cannot load map/00099.tmx\n"), std::string::npos) << text;
    EXPECT_EQ(text.find("after the file closed"), std::string::npos);
    // The sink still gets every line, the file or not.
    EXPECT_EQ(capture.count("after the file closed"), 1u);
    EXPECT_EQ(Log::fileDescriptor(), -1);
    EXPECT_TRUE(Log::filePath().empty());
}

TEST_F(LogFileTest, EarlierSessionsMoveAlongAndOnlyTheNewestAreKept) {
    for (int session = 1; session <= 6; ++session) {
        ASSERT_TRUE(Log::openFile(dir.path(), 3));
        Log::info("session " + std::to_string(session));
    }
    Log::closeFile();
    const char* expected[][2] = {{"lantern-dash.log", "session 6"},
                                 {"lantern-dash.1.log", "session 5"},
                                 {"lantern-dash.2.log", "session 4"}};
    for (const auto& [name, line] : expected) {
        std::string text = readLog(dir.path() / name);
        // One session a file, and the right one.
        EXPECT_NE(text.find(line), std::string::npos) << name << ":\n" << text;
        EXPECT_EQ(text.find("session"), text.rfind("session")) << name << ":\n" << text;
    }
    size_t files = 0;
    for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator(dir.path())) {
        ++files;
    }
    EXPECT_EQ(files, 3u);
}

TEST_F(LogFileTest, AFolderThatCannotBeMadeLeavesTheLogOnStandardError) {
    auto blocker = dir.write("file", "not a folder");
    EXPECT_FALSE(Log::openFile(blocker / "state"));
    ASSERT_EQ(capture.lines.size(), 1u);
    EXPECT_NE(capture.lines[0].find("no log file: cannot create " + (blocker / "state").string()),
              std::string::npos)
        << capture.lines[0];
    EXPECT_TRUE(Log::filePath().empty());
    Log::info("still logging");
    EXPECT_EQ(capture.count("still logging"), 1u);
}

}  // namespace
}  // namespace ld
