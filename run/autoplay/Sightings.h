#pragma once

#include <array>
#include <cstdint>

/// When each thing on screen first came into view, so that a player model acts on it only once
/// it has seen it for its reaction time. A thing not looked at in a frame is forgotten: a pooled
/// bomb or missile that flies again is a new sight. Fixed room; nothing is allocated.
class Sightings {
public:
    /// A new frame: what is not noted in it is forgotten by the next.
    void nextFrame() { ++m_frame; }
    /// Forgets everything (a new run or a new map).
    void clear();
    /// Notes `thing` as in view now; the frames it has been in view, 0 the first time.
    int note(const void* thing);

private:
    static constexpr int kSlots = 512;
    static constexpr int kProbes = 16;
    struct Entry {
        const void* thing = nullptr;
        int64_t first = 0;
        int64_t last = -2;
    };
    [[nodiscard]] bool live(const Entry& e) const { return e.thing && e.last >= m_frame - 1; }

    int64_t m_frame = 0;
    std::array<Entry, kSlots> m_entries{};
};
