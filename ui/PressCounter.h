#pragma once

#include <vector>

#include "platform/event/Touch.h"

namespace ld {
class Node;
}

/// Turns the touch phases a button hears into presses. However many fingers are on a
/// button, its press ends when the last of them is lifted, and it counts when one of them
/// was lifted on the button: two fingers on "start" in one frame start one run.
class PressCounter {
public:
    /// True once per press, on the phase that ends it.
    bool pressed(const ld::Node* button, ld::TouchPhase phase);

private:
    struct Held {
        const ld::Node* button;
        int fingers;
        bool liftedOn;
    };
    std::vector<Held> m_held;
};
