#pragma once

#include <functional>

namespace ld {

/// Keeps frames on a fixed grid of deadlines (start + k × interval), so small lateness does
/// not add up; it sleeps for the time left instead of spinning. After a long stall (a
/// dragged window, a message box) it starts a new grid rather than rushing to catch up.
class FramePacer {
public:
    using Now = std::function<double()>;  // seconds, monotonic
    using Sleep = std::function<void(double seconds)>;

    /// The system's monotonic clock and sleep by default.
    FramePacer();
    FramePacer(Now now, Sleep sleep);

    /// Waits for the next deadline; returns the seconds since the previous return (the
    /// interval on the first call), capped at 0.25 s.
    double wait(double interval);

    /// Deadlines later than this many intervals start a new grid.
    static constexpr double kMaxLateFrames = 4;

private:
    Now m_now;
    Sleep m_sleep;
    double m_deadline = -1;
    double m_last = -1;
};

}  // namespace ld
