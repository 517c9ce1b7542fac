#pragma once

#include <filesystem>
#include <functional>
#include <string>

namespace ld {

enum class LogLevel { Info, Warning, Error };

/// The engine's one log: lines go to standard error, to the log file when one is open, and
/// to a sink when one is set (tests set one to look at what was reported).
class Log {
public:
    static void info(const std::string& message);
    static void warning(const std::string& message);
    static void error(const std::string& message);

    using Sink = std::function<void(LogLevel, const std::string&)>;
    /// Replaces the sink; an empty function removes it. Returns the previous one.
    static Sink setSink(Sink sink);
    /// Silences standard error (the sink and the file still receive every line).
    static void setQuiet(bool quiet);

    static constexpr const char* kFileName = "lantern-dash.log";
    /// Opens dir/lantern-dash.log for this session, creating dir. The logs of earlier
    /// sessions move along first (lantern-dash.log becomes lantern-dash.1.log, and so on);
    /// only the newest `keep` files (this one included) are kept. Each line of the file
    /// carries the seconds since it was opened. False, with a warning, when the folder or
    /// the file cannot be used; the log then goes on without a file.
    static bool openFile(const std::filesystem::path& dir, int keep = 5);
    /// Closes the file; later lines go to standard error and the sink only.
    static void closeFile();
    /// The open log file, empty when there is none.
    [[nodiscard]] static std::filesystem::path filePath();
    /// The open file's descriptor, -1 when there is none (the crash report writes to it).
    [[nodiscard]] static int fileDescriptor();
};

}  // namespace ld
