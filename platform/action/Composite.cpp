#include "platform/action/Composite.h"

#include <algorithm>
#include <cmath>

namespace ld {
namespace {
// Progress compared against a child's end: t × duration rounds in the last bits.
constexpr float kTimeEpsilon = 1e-6f;
}  // namespace

RefPtr<Sequence> Sequence::create(std::initializer_list<RefPtr<FiniteTimeAction>> actions) {
    RefPtr<Sequence> s(new Sequence);
    for (const auto& a : actions) {
        s->add(a);
    }
    return s;
}

RefPtr<Sequence> Sequence::create(std::vector<RefPtr<FiniteTimeAction>> actions) {
    RefPtr<Sequence> s(new Sequence);
    for (auto& a : actions) {
        s->add(std::move(a));
    }
    return s;
}

void Sequence::add(RefPtr<FiniteTimeAction> action) {
    if (!action) {
        return;
    }
    float at = m_duration;
    m_duration += action->getDuration();
    if (m_count < kInline) {
        m_fewStarts[m_count] = at;
        m_few[m_count] = std::move(action);
    } else {
        m_moreStarts.push_back(at);
        m_more.push_back(std::move(action));
    }
    ++m_count;
}

void Sequence::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    m_index = -1;
}

void Sequence::stop() {
    if (m_index >= 0 && m_index < static_cast<int>(m_count)) {
        child(static_cast<size_t>(m_index)).stop();
    }
    m_index = -1;
    ActionInterval::stop();
}

void Sequence::update(float t) {
    const int n = static_cast<int>(m_count);
    Node* target = m_target;
    if (!target || n == 0) {
        return;
    }
    float now = t * m_duration;
    while (m_index < n) {
        if (m_index < 0) {
            m_index = 0;
            child(0).startWithTarget(target);
        }
        FiniteTimeAction& a = child(static_cast<size_t>(m_index));
        float start = this->start(static_cast<size_t>(m_index));
        float d = a.getDuration();
        bool last = m_index == n - 1;
        bool finished = last ? t >= 1 : now + kTimeEpsilon >= start + d;
        if (!finished) {
            a.update(d > 0 ? std::clamp((now - start) / d, 0.0f, 1.0f) : 1.0f);
            return;
        }
        a.update(1);
        a.stop();
        ++m_index;
        if (m_index < n) {
            child(static_cast<size_t>(m_index)).startWithTarget(target);
        }
    }
}

RefPtr<Repeat> Repeat::create(RefPtr<FiniteTimeAction> action, unsigned times) {
    if (!action) {
        return nullptr;
    }
    return RefPtr<Repeat>(new Repeat(std::move(action), times));
}

Repeat::Repeat(RefPtr<FiniteTimeAction> action, unsigned times)
    : ActionInterval(action->getDuration() * static_cast<float>(times)),
      m_inner(std::move(action)),
      m_times(times) {}

void Repeat::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    m_completed = 0;
    if (m_times > 0) {
        m_inner->startWithTarget(target);
    }
}

void Repeat::stop() {
    if (m_completed < m_times) {
        m_inner->stop();
    }
    ActionInterval::stop();
}

void Repeat::update(float t) {
    Node* target = m_target;
    if (!target || m_completed >= m_times) {
        return;
    }
    float runs = t >= 1 ? static_cast<float>(m_times) : t * static_cast<float>(m_times);
    while (m_completed < m_times && runs + kTimeEpsilon >= static_cast<float>(m_completed + 1)) {
        m_inner->update(1);
        m_inner->stop();
        ++m_completed;
        if (m_completed < m_times) {
            m_inner->startWithTarget(target);
        }
    }
    if (m_completed < m_times) {
        m_inner->update(std::clamp(runs - static_cast<float>(m_completed), 0.0f, 1.0f));
    }
}

RefPtr<RepeatForever> RepeatForever::create(RefPtr<ActionInterval> action) {
    if (!action) {
        return nullptr;
    }
    return RefPtr<RepeatForever>(new RepeatForever(std::move(action)));
}

void RepeatForever::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    m_inner->startWithTarget(target);
}

void RepeatForever::stop() {
    m_inner->stop();
    Action::stop();
}

void RepeatForever::step(float dt) {
    m_inner->step(dt);
    if (!m_inner->isDone() || !m_target) {
        return;
    }
    float d = m_inner->getDuration();
    float carry = m_inner->getElapsed() - d;
    m_inner->startWithTarget(m_target);
    if (d > 0) {
        carry = std::fmod(carry, d);
        // Show the new run's start, then spend the time left over from the old one.
        m_inner->step(0);
        m_inner->step(carry);
    }
}

}  // namespace ld
