#pragma once

#include <optional>
#include <string>

#include "platform/app/LaunchOptions.h"

namespace ld {

/// lantern-dash's command line. Options take their value as the next argument or after "=".
struct CommandLine {
    enum class Action { Run, Help, Version, Error };

    Action action = Action::Run;
    LaunchOptions options;
    /// --demo: the engine's demo scene instead of the game (a developer tool).
    bool demo = false;
    bool gallery = false;  // the widget gallery instead of the game
    bool menu = false;     // start on the main menu, without the splash
    std::string error;     // for Action::Error

    /// --run N|endless: a run without the menus (level 0 is the tutorial map, 101 the award
    /// map), with --role R or the stored role.
    struct RunRequest {
        bool endless = false;
        int level = 0;
    };
    std::optional<RunRequest> run;
    std::optional<int> role;
    /// --dump FILE: the state after the last frame, as JSON.
    std::string dumpPath;
    /// --autoplay: the play-testing player plays every run; --decline-offers: it buys nothing.
    bool autoplay = false;
    bool declineOffers = false;
    /// --autoplay-skill novice|average|expert: how well the autoplay plays (default expert).
    std::string autoplaySkill = "expert";

    /// --replay FILE: plays a recorded run (never writing the save); --speed N: N times as
    /// fast in a window.
    std::string replayPath;
    int speed = 1;

    [[nodiscard]] static CommandLine parse(int argc, const char* const* argv);
    [[nodiscard]] static std::string usage();
};

}  // namespace ld
