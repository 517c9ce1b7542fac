#pragma once

#include <filesystem>

#include "platform/app/LaunchOptions.h"

namespace ld {

/// What a session of the game writes about itself, for a player to attach to a bug report.
///
/// A windowed session logs to the file "lantern-dash.log" in the state folder (the last
/// few sessions' logs kept beside it) and writes a crash report there when it crashes; the
/// next windowed start names that report. A headless session (tests, tools, scripted runs)
/// leaves the state folder alone: its log and any crash backtrace go to standard error.
/// Either way it starts with the version and commit, the resource root and the save file.
class SessionLog {
public:
    /// $XDG_STATE_HOME/lantern-dash, else ~/.local/state/lantern-dash.
    [[nodiscard]] static std::filesystem::path stateDirectory();
    /// The save file the store opens: in --save-dir, else in the user's data folder.
    [[nodiscard]] static std::filesystem::path saveFile(const LaunchOptions& options);
    /// Starts the session's log as the class comment says. Call after LaunchOptions::set.
    static void begin(const LaunchOptions& options);
};

}  // namespace ld
