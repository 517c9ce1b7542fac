#pragma once

#include <string>

#include "platform/scene/Node.h"

/// A ring of rays: copies of one picture set around the node's origin, each pointing
/// outwards, the whole ring turning while started (the results screen's backdrop).
class BackgroundEffect0 : public ld::Node {
public:
    /// count copies at radius from the origin; the ring turns by speed degrees per tick.
    /// A count below 1 makes an empty ring. A missing picture is reported and makes none.
    static ld::RefPtr<BackgroundEffect0> create(const std::string& picture, int count, int radius,
                                                int speed);
    virtual bool init(const std::string& picture, int count, int radius, int speed);

    void move(int x, int y);
    /// Turns from angle 0, one tick every 1/24 s.
    void start();
    void stop();
    /// One tick: the angle moves on by speed and wraps past 360.
    void update(float dt) override;

    [[nodiscard]] int getAngle() const { return m_angle; }
    [[nodiscard]] int getStepAngle() const { return m_stepAngle; }

protected:
    BackgroundEffect0() = default;

private:
    using ld::Node::init;

    int m_count = 0;
    int m_radius = 0;
    int m_stepAngle = 0;
    int m_angle = 0;
    int m_speed = 0;
};
