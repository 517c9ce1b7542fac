#pragma once

#include <functional>
#include <string>

namespace ld {

enum class LogLevel { Info, Warning, Error };

/// The engine's one log: lines go to standard error, and to a sink when one is set (tests
/// set one to look at what was reported).
class Log {
public:
    static void info(const std::string& message);
    static void warning(const std::string& message);
    static void error(const std::string& message);

    using Sink = std::function<void(LogLevel, const std::string&)>;
    /// Replaces the sink; an empty function removes it. Returns the previous one.
    static Sink setSink(Sink sink);
    /// Silences standard error (the sink still receives every line).
    static void setQuiet(bool quiet);
};

}  // namespace ld
