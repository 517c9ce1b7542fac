#pragma once

#include <cstdint>
#include <string>

// The game's date text and 64-bit time-stamp halves. They live here, below the world layer,
// because the store's daily resets and the refill clock need them; GlobalFun forwards to them.
namespace TimeStamp {

/// Today's local date through the platform clock as "%d%02d%02d", e.g. "20270105".
std::string todayText();

/// Whether date text a is a day before b ("" is before every date).
bool dateBefore(const std::string& a, const std::string& b);

/// The day the daily quest and the login days count in: today, or the latest date the save
/// has seen when the date was set back (so going back starts no new day). Raises the latest.
std::string forwardToday();

/// The platform clock's milliseconds, or the latest the save has seen when the clock was set
/// back; raises the latest. The refill clock counts in it, so going back credits nothing.
int64_t forwardNow();

inline int64_t makeLonglong(int lo, int hi) {
    uint64_t v = (static_cast<uint64_t>(static_cast<uint32_t>(hi)) << 32) |
                 static_cast<uint64_t>(static_cast<uint32_t>(lo));
    return static_cast<int64_t>(v);
}

inline int loInt(int64_t v) {
    return static_cast<int>(static_cast<uint32_t>(static_cast<uint64_t>(v) & 0xFFFFFFFFULL));
}

inline int hiInt(int64_t v) {
    return static_cast<int>(static_cast<uint32_t>(static_cast<uint64_t>(v) >> 32));
}

}  // namespace TimeStamp
