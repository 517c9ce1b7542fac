#include "platform/sdl/FramePacer.h"

#include "platform/sdl/WindowFrames.h"

#include <algorithm>
#include <chrono>

namespace ld {

FramePacer::FramePacer()
    : FramePacer(
          [] {
              using namespace std::chrono;
              return duration<double>(steady_clock::now().time_since_epoch()).count();
          },
          sleepUntilNextFrame) {}

FramePacer::FramePacer(Now now, Sleep sleep) : m_now(std::move(now)), m_sleep(std::move(sleep)) {}

double FramePacer::wait(double interval) {
    double now = m_now();
    if (m_deadline < 0) {
        m_deadline = now;
        m_last = now;
    }
    m_deadline += interval;
    if (now > m_deadline + kMaxLateFrames * interval) {
        m_deadline = now;
    } else if (m_deadline > now) {
        m_sleep(m_deadline - now);
        now = m_now();
    }
    double dt = std::clamp(now - m_last, 0.0, 0.25);
    m_last = now;
    return dt;
}

}  // namespace ld
