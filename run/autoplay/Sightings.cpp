#include "run/autoplay/Sightings.h"

#include <cstddef>

void Sightings::clear() {
    m_entries.fill({});
}

int Sightings::note(const void* thing) {
    uint64_t h = reinterpret_cast<uintptr_t>(thing);
    h ^= h >> 17;
    h *= 0x9e3779b97f4a7c15ull;
    size_t start = static_cast<size_t>(h >> 40);
    Entry* free = nullptr;
    for (size_t probe = 0; probe < kProbes; ++probe) {
        Entry& e = m_entries[(start + probe) % kSlots];
        if (e.thing == thing && live(e)) {
            e.last = m_frame;
            return static_cast<int>(m_frame - e.first);
        }
        if (!free && !live(e)) {
            free = &e;
        }
    }
    if (!free) {
        // No room: it counts as long seen, as the model without a reaction time would see it.
        return 1 << 30;
    }
    *free = {thing, m_frame, m_frame};
    return 0;
}
