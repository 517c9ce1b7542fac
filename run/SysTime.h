#pragma once

#include <cstdint>

/// The run's game clock. Every timer inside a run reads getCurretnTime(): milliseconds played
/// since the run started (a pause does not count), moved forward by the driver in whole 32 ms
/// quanta.
class SysTime {
public:
    SysTime() = delete;

    /// Starts a run: pass time and game clock at 0, the start at the wall clock's now.
    static void setSysStartTime();
    [[nodiscard]] static int64_t getStartTime() { return s_startTime; }
    /// Pass time := low 32 bits of (wall clock − start); returns it.
    static int32_t updateSysTime();
    [[nodiscard]] static int32_t getPassTime() { return s_passTime; }
    static void setSysTime(int32_t t) { s_currentTime = t; }
    [[nodiscard]] static int32_t getCurretnTime() { return s_currentTime; }

private:
    static inline int64_t s_startTime = 0;
    static inline int32_t s_passTime = 0;
    static inline int32_t s_currentTime = 0;
};
