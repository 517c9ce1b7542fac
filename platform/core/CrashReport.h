#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace ld {

/// What a crash leaves behind. Once installed, SIGSEGV, SIGBUS, SIGFPE, SIGILL and SIGABRT
/// write the signal and a backtrace to standard error, to the open log file and, when a
/// folder was given, to a report file there ("crash-YYYYMMDD-HHMMSS-PID.txt", the newest
/// few kept); then the process dies of the signal as it would have, so exit codes and core
/// dumps stay what they were.
class CrashReport {
public:
    static constexpr int kKeep = 5;

    /// header: the first line of every report (the program, its version and commit).
    static void install(const std::string& header, const std::filesystem::path& dir = {});
    /// A line the report adds after the signal (what the game was doing: the replay of the run
    /// so far); empty for none. Kept in a fixed buffer, as the handler may not allocate.
    static void setNote(const std::string& note);
    /// Why the process is about to die (a failed assertion), written right after the signal.
    static void setCause(const std::string& cause);
    /// Whether install() has run and uninstall() has not since.
    [[nodiscard]] static bool installed();
    /// Puts the default handlers back.
    static void uninstall();
    /// The report file a crash of this process would write; empty without a folder.
    [[nodiscard]] static std::filesystem::path reportPath();

    /// The report an earlier crashed run left in dir that no start has told of yet. It is
    /// told once: the next call gives nothing.
    [[nodiscard]] static std::optional<std::filesystem::path> takeUnannounced(
        const std::filesystem::path& dir);
};

}  // namespace ld
