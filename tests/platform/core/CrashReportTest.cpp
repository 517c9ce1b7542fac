#include "platform/core/CrashReport.h"

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <functional>
#include <string>

#include "platform/core/Log.h"
#include "platform/files/FileUtils.h"
#include "support/TempDir.h"

namespace ld {
namespace {

namespace fs = std::filesystem;

std::string readReport(const fs::path& p) {
    auto r = FileUtils::readPath(p);
    return r.ok() ? r.value() : std::string();
}

// Read through volatiles, so the compiler can neither prove them bad nor drop them.
volatile int* volatile g_badPointer = reinterpret_cast<int*>(uintptr_t{16});
volatile int g_neverDepth = -1;

// Not a tail call, and volatile, so no optimiser turns it into a loop.
int overflow(int depth) {
    if (depth == g_neverDepth) {
        return 0;
    }
    volatile char pad[512];
    pad[0] = static_cast<char>(depth);
    return overflow(depth + 1) + pad[0];
}

struct Crashed {
    pid_t pid = 0;
    int signal = 0;  // what the child died of, 0 if it did not
};

// Runs the crash in a child with the handler installed and the log open in dir.
Crashed crashInChild(const fs::path& dir, const std::function<void()>& crash) {
    pid_t pid = fork();
    if (pid == 0) {
        alarm(30);  // a crash that never comes fails the test instead of hanging it
        Log::setQuiet(true);
        Log::openFile(dir);
        CrashReport::install("lantern-dash 9.9.9 (commit cafe)", dir);
        crash();
        _exit(0);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    return {pid, WIFSIGNALED(status) ? WTERMSIG(status) : 0};
}

fs::path reportOf(const fs::path& dir, pid_t pid) {
    for (const auto& e : fs::directory_iterator(dir)) {
        std::string name = e.path().filename().string();
        if (name.starts_with("crash-") && name.ends_with("-" + std::to_string(pid) + ".txt")) {
            return e.path();
        }
    }
    return {};
}

TEST(CrashReportTest, ACrashWritesItsSignalAndBacktraceAndStillDiesOfIt) {
    struct Case {
        const char* name;
        int signal;
        std::function<void()> crash;
        const char* address;  // the faulting address the report names; null: none
    };
    const Case cases[] = {
        {"bad pointer", SIGSEGV, [] { *g_badPointer = 1; }, " at address 0x10\n"},
        {"abort", SIGABRT, [] { std::abort(); }, nullptr},
        {"stack overflow", SIGSEGV, [] { (void)overflow(0); }, " at address 0x"},
        {"fatal signal sent", SIGBUS, [] { raise(SIGBUS); }, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        test::TempDir dir;
        Crashed crashed = crashInChild(dir.path(), c.crash);
        EXPECT_EQ(crashed.signal, c.signal);

        fs::path report = reportOf(dir.path(), crashed.pid);
        ASSERT_FALSE(report.empty());
        std::string text = readReport(report);
        EXPECT_TRUE(text.starts_with("lantern-dash 9.9.9 (commit cafe)\ncrashed on signal " +
                                     std::to_string(c.signal) + " SIG"))
            << text;
        if (c.address) {
            EXPECT_TRUE(text.find(c.address) != std::string::npos) << text;
        } else {
            EXPECT_TRUE(text.find(" at address") == std::string::npos) << text;
        }
        size_t frames = text.find("backtrace:\n");
        ASSERT_NE(frames, std::string::npos) << text;
        size_t lines = 0;
        for (size_t at = frames; (at = text.find('\n', at + 1)) != std::string::npos;) {
            ++lines;
        }
        EXPECT_GE(lines, 3u) << text;

        // The session's log carries the same report and says where the file is.
        std::string log = readReport(dir.path() / Log::kFileName);
        EXPECT_NE(log.find(text), std::string::npos) << log;
        EXPECT_NE(log.find("crash report written to " + report.string()), std::string::npos) << log;
    }
}

TEST(CrashReportTest, AStandardErrorNobodyReadsDoesNotCutTheReportShort) {
    test::TempDir dir;
    Crashed crashed = crashInChild(dir.path(), [] {
        int fds[2];
        if (pipe(fds) != 0) {
            _exit(3);
        }
        close(fds[0]);
        dup2(fds[1], STDERR_FILENO);
        std::abort();
    });
    EXPECT_EQ(crashed.signal, SIGABRT) << "not SIGPIPE";
    std::string text = readReport(reportOf(dir.path(), crashed.pid));
    EXPECT_NE(text.find("backtrace:\n"), std::string::npos) << text;
    std::string log = readReport(dir.path() / Log::kFileName);
    EXPECT_NE(log.find("crash report written to "), std::string::npos) << log;
}

TEST(CrashReportTest, TheNextStartIsToldOfTheReportOnce) {
    test::TempDir dir;
    EXPECT_FALSE(CrashReport::takeUnannounced(dir.path()));
    Crashed crashed = crashInChild(dir.path(), [] { std::abort(); });
    ASSERT_EQ(crashed.signal, SIGABRT);

    auto told = CrashReport::takeUnannounced(dir.path());
    ASSERT_TRUE(told);
    EXPECT_EQ(*told, reportOf(dir.path(), crashed.pid));
    EXPECT_FALSE(CrashReport::takeUnannounced(dir.path()));
    // The report itself stays for the player to attach.
    EXPECT_TRUE(fs::exists(*told));
}

TEST(CrashReportTest, OnlyTheNewestReportsAreKept) {
    test::TempDir dir;
    for (int day = 10; day < 18; ++day) {
        dir.write("crash-202612" + std::to_string(day) + "-120000-1.txt", "old");
    }
    dir.write("lantern-dash.log", "not a report");
    CrashReport::install("header", dir.path());
    CrashReport::uninstall();

    std::vector<std::string> left;
    for (const auto& e : fs::directory_iterator(dir.path())) {
        left.push_back(e.path().filename().string());
    }
    std::sort(left.begin(), left.end());
    // Room for this run's report: with it, kKeep in all.
    std::vector<std::string> expected = {
        "crash-20261214-120000-1.txt", "crash-20261215-120000-1.txt", "crash-20261216-120000-1.txt",
        "crash-20261217-120000-1.txt", "lantern-dash.log"};
    EXPECT_EQ(left, expected);
    EXPECT_EQ(CrashReport::reportPath().parent_path(), dir.path());
}

}  // namespace
}  // namespace ld
