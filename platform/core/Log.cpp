#include "platform/core/Log.h"

#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <mutex>
#include <system_error>
#include <utility>

namespace ld {
namespace {

Log::Sink& sink() {
    static Log::Sink s;
    return s;
}

bool g_quiet = false;

struct File {
    int fd = -1;
    std::filesystem::path path;
    std::chrono::steady_clock::time_point opened;
};

File& file() {
    static File f;
    return f;
}

// The crash handler reads the descriptor without the lock: it may have interrupted a holder.
std::atomic<int> g_fd{-1};

// SDL_mixer may report from its audio thread.
std::mutex& fileMutex() {
    static std::mutex m;
    return m;
}

const char* const kPrefix[] = {"", "warning: ", "error: "};

void writeAll(int fd, const std::string& text) {
    size_t done = 0;
    while (done < text.size()) {
        ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n <= 0) {
            return;
        }
        done += static_cast<size_t>(n);
    }
}

void writeToFile(LogLevel level, const std::string& message) {
    std::lock_guard lock(fileMutex());
    File& f = file();
    if (f.fd < 0) {
        return;
    }
    double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - f.opened).count();
    char stamp[32];
    std::snprintf(stamp, sizeof stamp, "[%9.3f] ", seconds);
    writeAll(f.fd, std::string(stamp) + kPrefix[static_cast<int>(level)] + message + "\n");
}

void write(LogLevel level, const std::string& message) {
    if (!g_quiet) {
        std::fprintf(stderr, "%s%s\n", kPrefix[static_cast<int>(level)], message.c_str());
    }
    writeToFile(level, message);
    if (sink()) {
        sink()(level, message);
    }
}

std::filesystem::path rotatedName(const std::filesystem::path& dir, int n) {
    if (n == 0) {
        return dir / Log::kFileName;
    }
    return dir / ("lantern-dash." + std::to_string(n) + ".log");
}

}  // namespace

void Log::info(const std::string& message) {
    write(LogLevel::Info, message);
}

void Log::warning(const std::string& message) {
    write(LogLevel::Warning, message);
}

void Log::error(const std::string& message) {
    write(LogLevel::Error, message);
}

Log::Sink Log::setSink(Sink s) {
    return std::exchange(sink(), std::move(s));
}

void Log::setQuiet(bool quiet) {
    g_quiet = quiet;
}

bool Log::openFile(const std::filesystem::path& dir, int keep) {
    closeFile();
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    if (ec) {
        warning("no log file: cannot create " + dir.string() + ": " + ec.message());
        return false;
    }
    keep = keep < 1 ? 1 : keep;
    std::filesystem::remove(rotatedName(dir, keep - 1), ec);
    for (int n = keep - 2; n >= 0; --n) {
        std::filesystem::rename(rotatedName(dir, n), rotatedName(dir, n + 1), ec);
    }
    std::filesystem::path path = rotatedName(dir, 0);
    int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_APPEND | O_CLOEXEC, 0644);
    if (fd < 0) {
        warning("no log file: cannot open " + path.string() + ": " + std::strerror(errno));
        return false;
    }
    {
        std::lock_guard lock(fileMutex());
        file() = File{fd, path, std::chrono::steady_clock::now()};
        g_fd = fd;
    }
    // Real time on purpose, even under the virtual clock: it is for people matching a
    // report to when it happened.
    std::time_t now = std::time(nullptr);
    char date[64] = "";
    std::strftime(date, sizeof date, "%Y-%m-%d %H:%M:%S %z", std::localtime(&now));
    writeToFile(LogLevel::Info, std::string("log opened ") + date);
    return true;
}

void Log::closeFile() {
    std::lock_guard lock(fileMutex());
    g_fd = -1;
    if (file().fd >= 0) {
        ::close(file().fd);
    }
    file() = File{};
}

std::filesystem::path Log::filePath() {
    std::lock_guard lock(fileMutex());
    return file().path;
}

int Log::fileDescriptor() {
    return g_fd;
}

}  // namespace ld
