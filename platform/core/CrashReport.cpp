#include "platform/core/CrashReport.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <ctime>
#include <fstream>
#include <system_error>
#include <vector>

#include "platform/core/Backtrace.h"
#include "platform/core/Log.h"

namespace ld {
namespace {

constexpr const char* kMarker = "crash-unannounced";
constexpr int kSignals[] = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT};

// Everything the handler needs is made beforehand: it may only call async-signal-safe
// functions, so no allocation and no formatting library in there.
struct Prepared {
    std::string header;
    std::string reportPath;
    std::string markerPath;
    bool installed = false;
};

Prepared& prepared() {
    static Prepared p;
    return p;
}

char g_note[1024];
char g_cause[1024];

// A stack overflow leaves no stack to run the handler on.
alignas(16) char g_altStack[64 * 1024];

void put(int fd, const char* text) {
    size_t len = std::strlen(text);
    while (len > 0) {
        ssize_t n = ::write(fd, text, len);
        if (n <= 0) {
            return;
        }
        text += n;
        len -= static_cast<size_t>(n);
    }
}

void putNumber(int fd, unsigned long value, unsigned base) {
    char buf[32];
    char* p = buf + sizeof buf;
    *--p = '\0';
    do {
        *--p = "0123456789abcdef"[value % base];
        value /= base;
    } while (value != 0);
    put(fd, p);
}

const char* signalName(int sig) {
    switch (sig) {
        case SIGSEGV:
            return "SIGSEGV (invalid memory access)";
        case SIGBUS:
            return "SIGBUS (bus error)";
        case SIGFPE:
            return "SIGFPE (arithmetic fault)";
        case SIGILL:
            return "SIGILL (illegal instruction)";
        case SIGABRT:
            return "SIGABRT (aborted)";
        default:
            return "unknown signal";
    }
}

void writeReport(int fd, int sig, const siginfo_t* info, void* const* frames, int count) {
    put(fd, prepared().header.c_str());
    put(fd, "\ncrashed on signal ");
    putNumber(fd, static_cast<unsigned long>(sig), 10);
    put(fd, " ");
    put(fd, signalName(sig));
    // Only the kernel's own faults carry an address; a signal sent by kill carries a pid there.
    if (info && info->si_code > 0 && (sig == SIGSEGV || sig == SIGBUS)) {
        put(fd, " at address 0x");
        putNumber(fd, reinterpret_cast<unsigned long>(info->si_addr), 16);
    }
    for (const char* line : {g_cause, g_note}) {
        if (line[0] != '\0') {
            put(fd, "\n");
            put(fd, line);
        }
    }
    put(fd, "\nbacktrace:\n");
    writeBacktrace(frames, count, fd);
}

void onSignal(int sig, siginfo_t* info, void*) {
    static volatile sig_atomic_t entered = 0;
    if (!entered) {
        entered = 1;
        void* frames[64];
        int count = captureBacktrace(frames, 64);
        const Prepared& p = prepared();
        // The file first: it is what the player attaches, and standard error may be a pipe
        // nobody reads any more.
        bool written = false;
        if (!p.reportPath.empty()) {
            int fd = ::open(p.reportPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
            if (fd >= 0) {
                writeReport(fd, sig, info, frames, count);
                ::close(fd);
                written = true;
                int marker =
                    ::open(p.markerPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
                if (marker >= 0) {
                    put(marker, p.reportPath.c_str());
                    ::close(marker);
                }
            }
        }
        int logFd = Log::fileDescriptor();
        for (int fd : {logFd, static_cast<int>(STDERR_FILENO)}) {
            if (fd < 0) {
                continue;
            }
            writeReport(fd, sig, info, frames, count);
            if (written) {
                put(fd, "crash report written to ");
                put(fd, p.reportPath.c_str());
                put(fd, "\n");
            }
        }
    }
    // Die of the same signal: it is blocked in here and arrives once the handler returns.
    signal(sig, SIG_DFL);
    raise(sig);
}

template <size_t N>
void setLine(char (&buffer)[N], const std::string& text) {
    size_t n = std::min(text.size(), N - 1);
    buffer[0] = '\0';
    std::memcpy(buffer + 1, text.data() + (n > 0 ? 1 : 0), n > 0 ? n - 1 : 0);
    buffer[n] = '\0';
    // The first byte last: a crash meanwhile sees no line rather than half of one.
    buffer[0] = n > 0 ? text[0] : '\0';
}

void pruneReports(const std::filesystem::path& dir) {
    std::error_code ec;
    std::vector<std::filesystem::path> reports;
    for (const auto& entry : std::filesystem::directory_iterator(dir, ec)) {
        std::string name = entry.path().filename().string();
        if (name.starts_with("crash-") && name.ends_with(".txt")) {
            reports.push_back(entry.path());
        }
    }
    // The names start with the date and time, so their order is the order of the crashes;
    // one slot stays free for this run's.
    std::sort(reports.begin(), reports.end());
    for (size_t i = 0; i + CrashReport::kKeep <= reports.size(); ++i) {
        std::filesystem::remove(reports[i], ec);
    }
}

}  // namespace

void CrashReport::setNote(const std::string& note) {
    setLine(g_note, note);
}

void CrashReport::setCause(const std::string& cause) {
    setLine(g_cause, cause);
}

bool CrashReport::installed() {
    return prepared().installed;
}

void CrashReport::install(const std::string& header, const std::filesystem::path& dir) {
    Prepared& p = prepared();
    p.header = header;
    p.reportPath.clear();
    p.markerPath.clear();
    if (!dir.empty()) {
        std::error_code ec;
        std::filesystem::create_directories(dir, ec);
        pruneReports(dir);
        std::time_t now = std::time(nullptr);
        char stamp[32] = "";
        std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", std::localtime(&now));
        p.reportPath =
            (dir / ("crash-" + std::string(stamp) + "-" + std::to_string(getpid()) + ".txt"))
                .string();
        p.markerPath = (dir / kMarker).string();
    }
    // The first backtrace loads the unwinder, which allocates: do it now, not in the handler.
    void* warm[1];
    (void)captureBacktrace(warm, 1);

    useSignalStack(g_altStack, sizeof g_altStack);
    struct sigaction action {};
    action.sa_sigaction = onSignal;
    action.sa_flags = SA_SIGINFO | SA_ONSTACK;
    sigemptyset(&action.sa_mask);
    // A write to a closed pipe in the handler must fail, not end the process mid-report.
    sigaddset(&action.sa_mask, SIGPIPE);
    for (int sig : kSignals) {
        sigaction(sig, &action, nullptr);
    }
    p.installed = true;
}

void CrashReport::uninstall() {
    if (!prepared().installed) {
        return;
    }
    for (int sig : kSignals) {
        signal(sig, SIG_DFL);
    }
    prepared().installed = false;
}

std::filesystem::path CrashReport::reportPath() {
    return prepared().reportPath;
}

std::optional<std::filesystem::path> CrashReport::takeUnannounced(
    const std::filesystem::path& dir) {
    std::filesystem::path marker = dir / kMarker;
    std::ifstream in(marker);
    if (!in) {
        return std::nullopt;
    }
    std::string report;
    std::getline(in, report);
    in.close();
    std::error_code ec;
    std::filesystem::remove(marker, ec);
    if (report.empty() || !std::filesystem::exists(report, ec)) {
        return std::nullopt;
    }
    return std::filesystem::path(report);
}

}  // namespace ld
