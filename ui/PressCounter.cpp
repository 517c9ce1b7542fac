#include "ui/PressCounter.h"

#include <algorithm>

bool PressCounter::pressed(const ld::Node* button, ld::TouchPhase phase) {
    auto it = std::find_if(m_held.begin(), m_held.end(),
                           [button](const Held& h) { return h.button == button; });
    switch (phase) {
        case ld::TouchPhase::Began:
            if (it == m_held.end()) {
                m_held.push_back({button, 1, false});
            } else {
                ++it->fingers;
            }
            return false;
        case ld::TouchPhase::Moved:
            return false;
        case ld::TouchPhase::Ended:
        case ld::TouchPhase::Cancelled:
            break;
    }
    bool on = phase == ld::TouchPhase::Ended;
    // A lift without its beginning (the press began before we listened) is a press of its own.
    if (it == m_held.end()) {
        return on;
    }
    it->liftedOn = it->liftedOn || on;
    if (--it->fingers > 0) {
        return false;
    }
    bool counts = it->liftedOn;
    m_held.erase(it);
    return counts;
}
