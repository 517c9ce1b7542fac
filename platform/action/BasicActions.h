#pragma once

#include <functional>

#include "platform/action/Action.h"
#include "platform/core/Geometry.h"

namespace ld {

/// Moves the node's position in a straight line to a point.
class MoveTo : public ActionInterval {
public:
    static RefPtr<MoveTo> create(float duration, Vec2 position);
    void startWithTarget(Node* target) override;
    void update(float t) override;

private:
    MoveTo(float duration, Vec2 position) : ActionInterval(duration), m_end(position) {}
    Vec2 m_start;
    Vec2 m_end;
};

/// Scales the node to the given x and y scale.
class ScaleTo : public ActionInterval {
public:
    static RefPtr<ScaleTo> create(float duration, float scale);
    static RefPtr<ScaleTo> create(float duration, float scaleX, float scaleY);
    void startWithTarget(Node* target) override;
    void update(float t) override;

private:
    ScaleTo(float duration, float sx, float sy)
        : ActionInterval(duration), m_endX(sx), m_endY(sy) {}
    float m_startX = 1;
    float m_startY = 1;
    float m_endX;
    float m_endY;
};

/// Raises the node's opacity from its current value to 255.
class FadeIn : public ActionInterval {
public:
    static RefPtr<FadeIn> create(float duration);
    void startWithTarget(Node* target) override;
    void update(float t) override;

private:
    explicit FadeIn(float duration) : ActionInterval(duration) {}
    float m_from = 0;
};

/// Waits; used inside sequences.
class DelayTime : public ActionInterval {
public:
    static RefPtr<DelayTime> create(float duration);
    void update(float) override {}

private:
    explicit DelayTime(float duration) : ActionInterval(duration) {}
};

/// Calls a function once.
class CallFunc : public ActionInstant {
public:
    static RefPtr<CallFunc> create(std::function<void()> function);
    void update(float t) override;

private:
    explicit CallFunc(std::function<void()> f) : m_function(std::move(f)) {}
    std::function<void()> m_function;
};

}  // namespace ld
