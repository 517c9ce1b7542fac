#pragma once

#include <cstdint>
#include <functional>

namespace ld {

/// A local calendar date.
struct Date {
    int year = 1970;
    int month = 1;  // 1..12
    int day = 1;    // 1..31
    constexpr bool operator==(const Date&) const = default;
};

/// The one source of wall-clock time and the local date. The headless backend and tests
/// switch it to a virtual clock so that a run is repeatable.
class Clock {
public:
    /// The times the clock holds: those whose date has four digits of year (UTC), so that
    /// every date it gives can be written as YYYYMMDD and sums of a few days cannot overflow.
    static constexpr int64_t kEarliestMillis = -62135596800000;  // 0001-01-01T00:00:00Z
    static constexpr int64_t kLatestMillis = 253402300799999;    // 9999-12-31T23:59:59.999Z

    /// Milliseconds since the Unix epoch.
    [[nodiscard]] static int64_t nowMillis();
    /// Today's local date. On the virtual clock this is the set date, or the local date of
    /// the virtual time when none is set.
    [[nodiscard]] static Date today();

    /// Switches to a virtual clock standing at startMillis.
    static void useVirtual(int64_t startMillis);
    /// Back to the operating system's clock and calendar.
    static void useSystem();
    /// A wall clock read from `read` in place of the operating system's, latched and stepped
    /// through as the system's is (tests: a busy machine's clock).
    static void useWallClock(std::function<int64_t()> read);
    [[nodiscard]] static bool isVirtual();
    /// Moves the virtual clock forward; ignored on the system clock.
    static void advance(int64_t millis);
    /// Fixes the virtual clock's date (cleared by useVirtual and useSystem).
    static void setDate(Date date);
    /// On the system clock, reads it once: nowMillis gives that reading until the next latch,
    /// so everything in one frame sees one time (the frame loop latches at each frame's
    /// start). Nothing on the virtual clock.
    static void latch();
};

}  // namespace ld
