#pragma once

/// What the world layer needs from the run above it. The run sets each hook when it makes the
/// object behind it and clears it when that object dies; unset, the world acts as if no run
/// were playing.
struct RunHooks {
    RunHooks() = delete;
    /// The runner's boost flag: while set, map moves reveal sky platforms; a body probe that
    /// meets solid ground clears it.
    static inline bool* boostFlag = nullptr;
};
