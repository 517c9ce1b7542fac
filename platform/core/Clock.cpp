#include "platform/core/Clock.h"

#include <chrono>
#include <ctime>
#include <optional>
#include <utility>

namespace ld {
namespace {

struct ClockState {
    bool virtualClock = false;
    int64_t virtualMillis = 0;
    std::optional<Date> fixedDate;
    std::optional<int64_t> latched;
    std::function<int64_t()> wall;
};

ClockState& state() {
    static ClockState s;
    return s;
}

Date localDateOf(int64_t millis) {
    std::time_t t = static_cast<std::time_t>(millis / 1000);
    std::tm tm{};
    localtime_r(&t, &tm);
    return {tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday};
}

}  // namespace

int64_t Clock::nowMillis() {
    if (state().virtualClock) {
        return state().virtualMillis;
    }
    if (state().latched) {
        return *state().latched;
    }
    if (state().wall) {
        return state().wall();
    }
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

void Clock::latch() {
    if (!state().virtualClock) {
        state().latched.reset();
        state().latched = nowMillis();
    }
}

Date Clock::today() {
    if (state().fixedDate) {
        return *state().fixedDate;
    }
    return localDateOf(nowMillis());
}

void Clock::useVirtual(int64_t startMillis) {
    state() = {true, startMillis, std::nullopt, std::nullopt, {}};
}

void Clock::useSystem() {
    state() = {};
}

void Clock::useWallClock(std::function<int64_t()> read) {
    state() = {};
    state().wall = std::move(read);
}

bool Clock::isVirtual() {
    return state().virtualClock;
}

void Clock::advance(int64_t millis) {
    if (state().virtualClock) {
        state().virtualMillis += millis;
    }
}

void Clock::setDate(Date date) {
    state().fixedDate = date;
}

}  // namespace ld
