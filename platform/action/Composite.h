#pragma once

#include <initializer_list>
#include <vector>

#include "platform/action/Action.h"

namespace ld {

/// Runs its actions one after another; instant ones (callbacks) take no time, so a callback
/// at the end of a sequence runs on the frame that shows the end state of the action before it.
class Sequence : public ActionInterval {
public:
    static RefPtr<Sequence> create(std::initializer_list<RefPtr<FiniteTimeAction>> actions);
    static RefPtr<Sequence> create(std::vector<RefPtr<FiniteTimeAction>> actions);
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;

private:
    explicit Sequence(std::vector<RefPtr<FiniteTimeAction>> actions, float duration);
    std::vector<RefPtr<FiniteTimeAction>> m_actions;
    std::vector<float> m_starts;
    int m_index = -1;  // the child running now; -1 before the first, size() after the last
};

/// Runs an action a number of times in a row.
class Repeat : public ActionInterval {
public:
    static RefPtr<Repeat> create(RefPtr<FiniteTimeAction> action, unsigned times);
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;

private:
    Repeat(RefPtr<FiniteTimeAction> action, unsigned times);
    RefPtr<FiniteTimeAction> m_inner;
    unsigned m_times;
    unsigned m_completed = 0;
};

/// Runs an action again and again until it is stopped; time left over at the end of one run
/// goes into the next, so the period stays exact.
class RepeatForever : public Action {
public:
    static RefPtr<RepeatForever> create(RefPtr<ActionInterval> action);
    void startWithTarget(Node* target) override;
    void stop() override;
    void step(float dt) override;
    void update(float) override {}
    [[nodiscard]] bool isDone() const override { return false; }

private:
    explicit RepeatForever(RefPtr<ActionInterval> action) : m_inner(std::move(action)) {}
    RefPtr<ActionInterval> m_inner;
};

}  // namespace ld
