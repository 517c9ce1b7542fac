/*
 * Plays a parsed script into the frame loop instead of a window's input, while counting frames and
 * draws and moving the virtual clock. pollInput reads m_frame and waitNextFrame raises it, so a
 * frame's input has to be polled before its wait. A tap gets its place only when its down is due.
 * A tap without a button fills m_failure, and from then on each poll asks to quit.
 */
#include "platform/headless/HeadlessBackend.h"

#include <cmath>

#include "platform/core/Clock.h"

namespace ld {

HeadlessBackend::HeadlessBackend(Script script, int64_t frames)
    : m_script(std::move(script)), m_frames(frames) {}

bool HeadlessBackend::resolve(Script::Entry& e) {
    if (e.tapUp) {
        auto it = m_tapsDown.find(e.event.touchId);
        if (it == m_tapsDown.end()) {
            return true;
        }
        e.event.location = it->second;
        m_tapsDown.erase(it);
        return true;
    }
    if (e.tapButton.empty()) {
        return true;
    }
    const ButtonFinder& find = buttonFinder();
    std::optional<Vec2> at = find ? find(e.tapWindow, e.tapButton) : std::nullopt;
    if (!at) {
        m_failure = m_script.fileName + ":" + std::to_string(e.line) + ": no button " +
                    e.tapButton + " in " + e.tapWindow;
        return false;
    }
    e.event.location = *at;
    // Kept under the touch id, so the up lands on the same spot even if the button has moved or
    // gone by then.
    m_tapsDown[e.event.touchId] = *at;
    return true;
}

void HeadlessBackend::pollInput(std::vector<InputEvent>& out) {
    // With a limit of 3, frames 1 to 3 play and the poll at frame 4 quits.
    if (!m_failure.empty() || (m_frames >= 0 && m_frame > m_frames)) {
        out.push_back({InputEvent::Kind::Quit, 0, {}, {}});
        return;
    }
    // Entries are in frame order, so the first later one ends the search.
    while (m_next < m_script.entries.size() && m_script.entries[m_next].frame <= m_frame) {
        Script::Entry& e = m_script.entries[m_next++];
        if (!e.pad.empty()) {
            for (const PadEvent& p : e.pad) {
                m_pads.translate(p, out);
            }
            continue;
        }
        if (!resolve(e)) {
            // The run stops before this frame: nothing of it is played.
            out.clear();
            out.push_back({InputEvent::Kind::Quit, 0, {}, {}});
            return;
        }
        out.push_back(e.event);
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
    // At an interval of 1/32 s the targets are 31, 62, 93 and 125 ms, so the steps are 31, 31, 31
    // and 32.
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
