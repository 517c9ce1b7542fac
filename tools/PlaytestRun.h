#pragma once

#include <string>
#include <vector>

namespace tool {

/// One headless run of the game with the autoplay, as its log tells it (the "autoplay:" lines,
/// README "Autoplay").
struct PlaytestRun {
    struct Death {
        std::string cause;  // wall, gap, enemy, projectile
        int column = 0;
        int map = 0;
        int frame = 0;
        int seenMs = 0;    // how long its cause had been on screen
        bool fair = true;  // seen for the player's reaction time and 300 ms more
    };

    int seed = 0;
    int exitCode = 0;
    /// reached, died, missed, ended; "unfinished" when the frames ran out first, "crashed" when
    /// the game did not end cleanly.
    std::string outcome = "unfinished";
    int frames = 0;  // the frame of the outcome (the last frame when unfinished)
    int distance = 0;
    int score = 0;
    int kills = 0;
    int elites = 0;
    int redBags = 0;
    int hits = 0;
    int maps = 0;  // maps shown after the first
    bool stuck = false;
    std::vector<Death> deaths;
    std::string problem;  // what went wrong, for a crashed run

    /// Takes one line of the game's log.
    void read(const std::string& line);
    [[nodiscard]] bool reached() const { return outcome == "reached"; }
    [[nodiscard]] int unfairDeaths() const;
};

}  // namespace tool
