#include "data/TimeStamp.h"

#include <cstdio>

#include "data/UserData.h"
#include "platform/core/Clock.h"

std::string TimeStamp::todayText() {
    ld::Date d = ld::Clock::today();
    char buf[32];
    std::snprintf(buf, sizeof buf, "%d%02d%02d", d.year, d.month, d.day);
    return buf;
}

bool TimeStamp::dateBefore(const std::string& a, const std::string& b) {
    // Digits only, no leading zeros: the shorter text is the earlier year.
    return a.size() != b.size() ? a.size() < b.size() : a < b;
}

std::string TimeStamp::forwardToday() {
    std::string today = todayText();
    std::string latest = UserData::getLatestDate();
    if (dateBefore(today, latest)) {
        return latest;
    }
    if (today != latest) {
        UserData::saveLatestDate(today);
    }
    return today;
}

int64_t TimeStamp::forwardNow() {
    const int64_t now = ld::Clock::nowMillis();
    const int64_t latest = UserData::getLatestTime();
    if (now < latest) {
        return latest;
    }
    if (now != latest) {
        UserData::saveLatestTime(now);
    }
    return now;
}
