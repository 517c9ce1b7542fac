#include "data/TimeStamp.h"

#include <cstdio>

#include "platform/core/Clock.h"

std::string TimeStamp::todayText() {
    ld::Date d = ld::Clock::today();
    char buf[32];
    std::snprintf(buf, sizeof buf, "%d%02d%02d", d.year, d.month, d.day);
    return buf;
}
