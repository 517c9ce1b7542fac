#pragma once

#include <optional>
#include <string>

#include "app/CommandLine.h"
#include "app/PlaceholderApp.h"

namespace ld {

/// `lantern-dash --run N|endless`: the data tables and the run's resources loaded, the
/// profile set for the level and the role, and the run scene straight away, without the
/// menus and without spending stamina. The screens a run leads to are not built yet: when
/// the run asks for one, it stays on its last frame.
class RunApp : public PlaceholderApp {
public:
    RunApp(CommandLine::RunRequest run, std::optional<int> role, std::string dumpPath);
    ~RunApp() override;

    bool applicationDidFinishLaunching() override;
    /// In a run this opens the pause window, as on a phone.
    void applicationDidEnterBackground() override;

    /// What is missing for the run (the map of the level), or empty when it can be played.
    [[nodiscard]] static std::string missingContent(const CommandLine::RunRequest& run);
    /// Sets the profile for the run: mode, level, role with its level's bonuses, and role 3's
    /// perks as the pre-run window grants them.
    static void prepareProfile(const CommandLine::RunRequest& run, std::optional<int> role);

private:
    CommandLine::RunRequest m_run;
    std::optional<int> m_role;
};

}  // namespace ld
