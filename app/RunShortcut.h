#pragma once

#include <optional>
#include <string>

#include "app/CommandLine.h"

namespace ld {

/// `lantern-dash --run N|endless`: a level played at once, without the menus and without
/// spending stamina, for level designers and scripted checks.
struct RunShortcut {
    RunShortcut() = delete;

    /// What is missing for the run (the map of the level), or empty when it can be played.
    [[nodiscard]] static std::string missingContent(const CommandLine::RunRequest& run);
    /// Sets the profile for the run: mode, level, role with its level's bonuses, and role 3's
    /// perks as the pre-run window grants them.
    static void prepareProfile(const CommandLine::RunRequest& run, std::optional<int> role);
};

}  // namespace ld
