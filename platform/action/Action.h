#pragma once

#include "platform/core/Ref.h"

namespace ld {

class Node;

/// Something that changes a node over frames. An action runs on one node at a time; build a
/// new one for each node. Node::runAction starts it and the action manager steps it once per
/// frame after the timers, until it is done or stopped.
class Action : public Ref {
public:
    static constexpr int kInvalidTag = -1;

    /// Binds the action to its node and takes the node's current state as the start.
    virtual void startWithTarget(Node* target) { m_target = target; }
    /// Called once when the action ends or is stopped.
    virtual void stop() { m_target = nullptr; }
    /// Advances by one frame of dt seconds.
    virtual void step(float dt) = 0;
    /// Applies progress t in [0, 1].
    virtual void update(float t) = 0;
    [[nodiscard]] virtual bool isDone() const = 0;

    void setTag(int tag) { m_tag = tag; }
    [[nodiscard]] int getTag() const { return m_tag; }

protected:
    Action() = default;

    Node* m_target = nullptr;
    int m_tag = kInvalidTag;
};

/// An action with a duration in seconds.
class FiniteTimeAction : public Action {
public:
    [[nodiscard]] float getDuration() const { return m_duration; }

protected:
    explicit FiniteTimeAction(float duration) : m_duration(duration < 0 ? 0 : duration) {}

    float m_duration;
};

/// An action spread over its duration. Its first step shows the start state (progress 0) and
/// each later step adds the frame's time, so an action of d seconds started in frame k shows
/// its end state in frame k + d × 32 at 32 frames per second.
class ActionInterval : public FiniteTimeAction {
public:
    void startWithTarget(Node* target) override;
    void step(float dt) override;
    [[nodiscard]] bool isDone() const override { return m_elapsed >= m_duration && !m_firstTick; }
    [[nodiscard]] float getElapsed() const { return m_elapsed; }

protected:
    explicit ActionInterval(float duration) : FiniteTimeAction(duration) {}

    float m_elapsed = 0;
    bool m_firstTick = true;
};

/// An action that happens at once, on its first step.
class ActionInstant : public FiniteTimeAction {
public:
    void startWithTarget(Node* target) override;
    void step(float dt) override;
    [[nodiscard]] bool isDone() const override { return m_done; }

protected:
    ActionInstant() : FiniteTimeAction(0) {}

    bool m_done = false;
};

}  // namespace ld
