#include "platform/headless/HeadlessBackend.h"

#include <cmath>

#include "platform/core/Clock.h"

namespace ld {

HeadlessBackend::HeadlessBackend(Script script, int64_t frames)
    : m_script(std::move(script)), m_frames(frames) {}

void HeadlessBackend::pollInput(std::vector<InputEvent>& out) {
    if (m_frames >= 0 && m_frame > m_frames) {
        out.push_back({InputEvent::Kind::Quit, 0, {}, {}});
        return;
    }
    while (m_next < m_script.entries.size() && m_script.entries[m_next].frame <= m_frame) {
        const Script::Entry& e = m_script.entries[m_next++];
        if (e.pad.empty()) {
            out.push_back(e.event);
        }
        for (const PadEvent& p : e.pad) {
            m_pads.translate(p, out);
        }
    }
    for (auto& e : m_queued) {
        out.push_back(std::move(e));
    }
    m_queued.clear();
}

void HeadlessBackend::draw(Scene*) {
    ++m_draws;
}

float HeadlessBackend::waitNextFrame(double interval) {
    m_elapsedSeconds += interval;
    // Whole milliseconds from the start, so rounding never accumulates.
    auto target = static_cast<int64_t>(std::floor(m_elapsedSeconds * 1000 + 1e-6));
    // By our own steps only, so a test that moves the clock meanwhile keeps its change.
    Clock::advance(target - m_advancedMillis);
    m_advancedMillis = target;
    ++m_frame;
    return static_cast<float>(interval);
}

}  // namespace ld
