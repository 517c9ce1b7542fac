#pragma once

#include <sys/types.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace tool {

/// A program started by a tool, its output kept in files or read through a pipe.
class ChildProcess {
public:
    /// Starts argv[0] (a path) with standard output and error going to the files given (empty:
    /// /dev/null), or, with `pipeErr`, error readable through readLine(). False on failure.
    bool start(const std::vector<std::string>& argv, const std::filesystem::path& out,
               const std::filesystem::path& err, bool pipeErr = false);
    /// The next line of standard error (pipeErr); false at its end.
    bool readLine(std::string& line);
    /// Waits for the end. The exit code, or 128 + the signal that ended it.
    int wait();
    void kill(int signal);

    [[nodiscard]] pid_t pid() const { return m_pid; }
    [[nodiscard]] bool running() const { return m_pid > 0 && !m_done; }
    /// Its peak resident size in KiB, once it has ended.
    [[nodiscard]] long peakKiB() const { return m_peakKiB; }

    /// The resident size of a running process in KiB (0 when it cannot be read).
    [[nodiscard]] static long residentKiB(pid_t pid);

private:
    pid_t m_pid = -1;
    int m_errFd = -1;
    bool m_done = false;
    int m_code = -1;
    long m_peakKiB = 0;
    std::string m_buffer;
};

/// Waits for whichever of the children ends first; its index, or -1 when none is running.
int waitAny(std::vector<ChildProcess*>& children);

/// The start time of seed k's runs: the run reseeds its generator with it.
inline constexpr int64_t kSeedStartTime = 1798070400000;  // 2026-12-24
inline constexpr int64_t kSeedSpacing = 7919;             // ms between two seeds
[[nodiscard]] inline int64_t startTimeOf(int seed) {
    return kSeedStartTime + kSeedSpacing * seed;
}

/// `game --headless --autoplay --run RUN --frames N --seed S --start-time T --save-dir DIR`
/// followed by `more`: a run played by the autoplay on a save of its own.
[[nodiscard]] std::vector<std::string> autoplayRun(const std::filesystem::path& game,
                                                   const std::string& run, int frames, int seed,
                                                   const std::filesystem::path& saveDir,
                                                   const std::vector<std::string>& more = {});

/// The game next to this tool (the same build), unless `given` names one.
[[nodiscard]] std::filesystem::path gamePath(const std::string& given);

/// A fresh folder under the system's temporary folder, named after `stem`.
[[nodiscard]] std::filesystem::path freshFolder(const std::string& stem);

}  // namespace tool
