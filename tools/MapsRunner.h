#pragma once

#include <functional>
#include <string>

#include "tools/MapsModel.h"

namespace tool {

/// Role 1 running through a map frame by frame with the game's own probes and jump rules
/// (first jump 13, 12, ... px; second 17, 15, ...; fall speed +2 per frame up to 22;
/// 8 px forward per frame), trying every moment to press jump. Sky platforms are ignored,
/// since they are hidden until a sprint reveals them, and so are enemies that a shot or a
/// firecracker removes; kind 5 cannot be shot, so touching one counts as failing.
struct MapsRunOptions {
    int maxJumps = 2;
    bool avoidKind5 = true;
    // Whether the jump button can be pressed with the player in this column.
    std::function<bool(int column)> canJump;
};

struct MapsRunResult {
    bool finished = false;  // some run passes the map's right end (x > width - 24)
    int column = 0;         // the player's column when the last run still going failed
    std::string cause;      // "wall", "gap" or "kind 5 enemy at column N"
};

MapsRunResult runThrough(const MapsModel& map, const MapsRunOptions& options = {});

/// What role 1 clears from a run on flat ground with two jumps, found by running the same
/// simulation over made-up ground: the widest gap in columns and the highest step in tiles.
struct MapsReach {
    int gapColumns = 0;
    int wallTiles = 0;
};

const MapsReach& reach();

}  // namespace tool
