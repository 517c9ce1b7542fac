#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "platform/core/Clock.h"

namespace ld {

/// What the command line asked for, kept for the platform code that needs it later (the
/// store's folder, the resource root, the screenshot).
struct LaunchOptions {
    bool headless = false;
    int64_t frames = -1;  // headless: frames to run
    std::string scriptPath;
    std::optional<int64_t> seed;
    std::optional<int64_t> startTimeMillis;
    std::optional<Date> date;
    std::string saveDir;      // empty: the user's data folder
    std::string resourceDir;  // empty: the default search
    std::string screenshotPath;
    std::string language;  // --lang; empty: the stored setting, else the system's (desktop)

    /// The options of this process (defaults until set).
    [[nodiscard]] static const LaunchOptions& current();
    /// Keeps the options and points the file search and the store at the folders they name.
    static void set(LaunchOptions options);
};

}  // namespace ld
