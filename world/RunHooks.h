#pragma once

#include <cstdint>

/// What the world layer needs from the run above it. The run sets each hook when it makes the
/// object behind it and clears it when that object dies; unset, the world acts as if no run
/// were playing.
struct RunHooks {
    RunHooks() = delete;

    /// The runner's boost flag: while set, map moves reveal sky platforms; a body probe that
    /// meets solid ground clears it.
    static inline bool* boostFlag = nullptr;

    /// The run's game clock in milliseconds (SysTime::getCurretnTime). Every timer of the
    /// world reads it: enemy blinks and bombs, the award fade, the HUD's buff bars.
    using GameClock = int64_t (*)();
    static inline GameClock gameClock = nullptr;

    /// The runner's sprint kind: 0 none, 1 sprint, 2 flight. Bullets fired while it is not 0
    /// fly faster.
    using SprintKind = int (*)();
    static inline SprintKind runnerSprintKind = nullptr;

    /// True while the endless chain must not switch maps: from the moment the runner takes a
    /// flight item until the award map is shown, and while it is stuck at a wall (the push-off
    /// must happen on the map it is stuck in, on screen).
    using HoldsMapChain = bool (*)();
    static inline HoldsMapChain runnerHoldsMapChain = nullptr;

    /// The game clock; 0 when no run is playing.
    [[nodiscard]] static int currentTime() { return gameClock ? static_cast<int>(gameClock()) : 0; }
    [[nodiscard]] static int sprintKind() { return runnerSprintKind ? runnerSprintKind() : 0; }
    [[nodiscard]] static bool holdsMapChain() {
        return runnerHoldsMapChain ? runnerHoldsMapChain() : false;
    }
};
