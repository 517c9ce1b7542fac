#pragma once

#include "platform/core/Geometry.h"

namespace ld {

enum class TouchPhase { Began, Moved, Ended, Cancelled };

/// One finger (or the mouse) from down to up, in design coordinates with y up.
class Touch {
public:
    Touch() = default;
    Touch(int id, Vec2 location)
        : m_id(id), m_location(location), m_previous(location), m_start(location) {}

    [[nodiscard]] int getId() const { return m_id; }
    [[nodiscard]] Vec2 getLocation() const { return m_location; }
    [[nodiscard]] Vec2 getPreviousLocation() const { return m_previous; }
    [[nodiscard]] Vec2 getStartLocation() const { return m_start; }

    void moveTo(Vec2 location) {
        m_previous = m_location;
        m_location = location;
    }

private:
    int m_id = 0;
    Vec2 m_location;
    Vec2 m_previous;
    Vec2 m_start;
};

}  // namespace ld
