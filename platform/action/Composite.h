#pragma once

#include <array>
#include <cstddef>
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
    // A few children are kept inside the sequence, so that the short sequences a run starts
    // many times a second allocate nothing of their own.
    static constexpr std::size_t kInline = 6;

    Sequence() : ActionInterval(0) {}
    void add(RefPtr<FiniteTimeAction> action);
    [[nodiscard]] FiniteTimeAction& child(std::size_t i) const {
        return i < kInline ? *m_few[i] : *m_more[i - kInline];
    }
    [[nodiscard]] float start(std::size_t i) const {
        return i < kInline ? m_fewStarts[i] : m_moreStarts[i - kInline];
    }

    std::array<RefPtr<FiniteTimeAction>, kInline> m_few;
    std::array<float, kInline> m_fewStarts{};
    std::vector<RefPtr<FiniteTimeAction>> m_more;
    std::vector<float> m_moreStarts;
    std::size_t m_count = 0;
    int m_index = -1;  // the child running now; -1 before the first, m_count after the last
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
