#include "platform/core/Assert.h"

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <string>

#include "platform/core/CrashReport.h"
#include "platform/core/Log.h"
#include "support/TempDir.h"

namespace ld {
namespace {

volatile int g_three = 3;

TEST(AssertTest, AHoldingAssertionEvaluatesItsExpressionOnceAndGoesOn) {
    int calls = 0;
    LD_ASSERT(++calls == 1);
    EXPECT_EQ(calls, 1);
}

TEST(AssertTest, AFailureNamesFileLineAndExpressionWithoutACrashReport) {
    const int line = __LINE__ + 1;
    EXPECT_DEATH(LD_ASSERT(g_three == 4), "assertion failed: tests/platform/core/AssertTest.cpp:" +
                                              std::to_string(line) + ": g_three == 4");
}

TEST(AssertTest, AFailureGoesThroughTheCrashReport) {
    test::TempDir dir;
    const int line = __LINE__ + 7;
    pid_t pid = fork();
    if (pid == 0) {
        alarm(30);
        Log::setQuiet(true);
        Log::openFile(dir.path());
        CrashReport::install("lantern-dash 9.9.9 (commit cafe)", dir.path());
        LD_ASSERT(g_three + 1 == 5);
        _exit(0);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status));
    EXPECT_EQ(WTERMSIG(status), SIGABRT);

    auto report = CrashReport::takeUnannounced(dir.path());
    ASSERT_TRUE(report);
    const std::string text = test::slurp(*report);
    const std::string expected = "crashed on signal " + std::to_string(SIGABRT) +
                                 " SIGABRT (aborted)\nassertion failed: "
                                 "tests/platform/core/AssertTest.cpp:" +
                                 std::to_string(line) + ": g_three + 1 == 5\nbacktrace:\n";
    EXPECT_NE(text.find(expected), std::string::npos) << text;
}

}  // namespace
}  // namespace ld
