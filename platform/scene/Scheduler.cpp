#include "platform/scene/Scheduler.h"

#include <algorithm>
#include <cmath>

#include "platform/scene/Node.h"

namespace ld {
namespace {

// Tolerance when a timer's accumulated time meets its interval: exact fractions in double
// still round in the last bit.
constexpr double kDueEpsilon = 1e-9;

// 1.0f / 24 arrives as 0.0416666679; read it as the fraction it was written as, so that a
// long-running timer keeps its frame pattern. Values given in double precision are trusted.
double exactSeconds(double v) {
    if (v <= 0) {
        return 0;
    }
    float f = static_cast<float>(v);
    if (static_cast<double>(f) != v) {
        return v;
    }
    for (int q = 1; q <= 1000; ++q) {
        double p = std::round(v * q);
        if (p >= 1 && static_cast<float>(p / q) == f) {
            return p / q;
        }
    }
    return v;
}

}  // namespace

Scheduler::~Scheduler() = default;

void Scheduler::scheduleUpdate(Node* target, int priority) {
    if (!target) {
        return;
    }
    auto sameTarget = [target](const Update& u) { return u.target == target && !u.dead; };
    if (std::any_of(m_updates.begin(), m_updates.end(), sameTarget) ||
        std::any_of(m_pendingUpdates.begin(), m_pendingUpdates.end(), sameTarget)) {
        return;
    }
    target->m_links |= Node::kLinkScheduler;
    Update u{target, priority, m_nextOrder++, false};
    if (m_inUpdate) {
        m_pendingUpdates.push_back(u);
        return;
    }
    auto at = std::upper_bound(
        m_updates.begin(), m_updates.end(), u, [](const Update& a, const Update& b) {
            return a.priority != b.priority ? a.priority < b.priority : a.order < b.order;
        });
    m_updates.insert(at, u);
}

void Scheduler::unscheduleUpdate(Node* target) {
    for (auto* list : {&m_updates, &m_pendingUpdates}) {
        for (auto& u : *list) {
            if (u.target == target) {
                u.dead = true;
                m_needsCompact = true;
            }
        }
    }
    if (!m_inUpdate) {
        compact();
    }
}

bool Scheduler::isUpdateScheduled(const Node* target) const {
    for (const auto* list : {&m_updates, &m_pendingUpdates}) {
        for (const auto& u : *list) {
            if (u.target == target && !u.dead) {
                return true;
            }
        }
    }
    return false;
}

Scheduler::Timer* Scheduler::findTimer(const Node* target, std::string_view key) {
    for (auto* list : {&m_timers, &m_pendingTimers}) {
        for (auto& t : *list) {
            if (!t.dead && t.target == target && t.key == key) {
                return &t;
            }
        }
    }
    return nullptr;
}

const Scheduler::Timer* Scheduler::findTimer(const Node* target, std::string_view key) const {
    return const_cast<Scheduler*>(this)->findTimer(target, key);
}

void Scheduler::schedule(Callback callback, Node* target, double interval, uint32_t repeat,
                         double delay, std::string key) {
    if (!callback) {
        return;
    }
    interval = exactSeconds(interval);
    delay = exactSeconds(delay);
    if (Timer* existing = findTimer(target, key)) {
        existing->interval = interval;
        return;
    }
    if (target) {
        target->m_links |= Node::kLinkScheduler;
    }
    Timer t{std::move(callback), target, std::move(key), interval, delay, 0, 0, repeat,
            delay > 0,           false};
    (m_inUpdate ? m_pendingTimers : m_timers).push_back(std::move(t));
}

void Scheduler::unschedule(const Node* target, std::string_view key) {
    if (Timer* t = findTimer(target, key)) {
        t->dead = true;
        m_needsCompact = true;
        if (!m_inUpdate) {
            compact();
        }
    }
}

bool Scheduler::isScheduled(const Node* target, std::string_view key) const {
    return findTimer(target, key) != nullptr;
}

void Scheduler::unscheduleAllForTarget(const Node* target) {
    if (!target) {
        return;
    }
    for (auto* list : {&m_timers, &m_pendingTimers}) {
        for (auto& t : *list) {
            if (t.target == target) {
                t.dead = true;
                m_needsCompact = true;
            }
        }
    }
    for (auto* list : {&m_updates, &m_pendingUpdates}) {
        for (auto& u : *list) {
            if (u.target == target) {
                u.dead = true;
                m_needsCompact = true;
            }
        }
    }
    if (!m_inUpdate) {
        compact();
    }
}

void Scheduler::unscheduleAll() {
    for (auto* list : {&m_timers, &m_pendingTimers}) {
        for (auto& t : *list) {
            t.dead = true;
        }
    }
    for (auto* list : {&m_updates, &m_pendingUpdates}) {
        for (auto& u : *list) {
            u.dead = true;
        }
    }
    m_needsCompact = true;
    if (!m_inUpdate) {
        compact();
    }
}

size_t Scheduler::timerCount() const {
    size_t n = 0;
    for (const auto* list : {&m_timers, &m_pendingTimers}) {
        n += static_cast<size_t>(
            std::count_if(list->begin(), list->end(), [](const Timer& t) { return !t.dead; }));
    }
    return n;
}

void Scheduler::compact() {
    if (m_needsCompact) {
        std::erase_if(m_updates, [](const Update& u) { return u.dead; });
        std::erase_if(m_timers, [](const Timer& t) { return t.dead; });
        std::erase_if(m_pendingUpdates, [](const Update& u) { return u.dead; });
        std::erase_if(m_pendingTimers, [](const Timer& t) { return t.dead; });
        m_needsCompact = false;
    }
}

void Scheduler::update(float dt) {
    m_inUpdate = true;
    // Indexing, not iterators: the lists only change size outside this pass, but entries
    // may be marked dead by the callbacks.
    for (size_t i = 0; i < m_updates.size(); ++i) {
        Update& u = m_updates[i];
        if (u.dead || !u.target->isRunning()) {
            continue;
        }
        // A callback that removes its own node must not destroy it under our feet.
        RefPtr<Node> keep(u.target);
        keep->update(dt);
    }
    for (size_t i = 0; i < m_timers.size(); ++i) {
        Timer& t = m_timers[i];
        if (t.dead || (t.target && !t.target->isRunning())) {
            continue;
        }
        t.elapsed += dt;
        t.sinceLastTick += dt;
        double due = t.delayPending ? t.delay : t.interval;
        if (t.elapsed + kDueEpsilon < due) {
            continue;
        }
        t.elapsed = std::min(t.elapsed - due, t.interval);
        t.delayPending = false;
        auto arg = static_cast<float>(t.sinceLastTick);
        t.sinceLastTick = 0;
        if (t.timesLeft == 0) {
            // Dead before the call, so the callback may schedule the same key afresh.
            t.dead = true;
            m_needsCompact = true;
        } else if (t.timesLeft != kRepeatForever) {
            --t.timesLeft;
        }
        RefPtr<Node> keep(t.target);
        t.callback(arg);
    }
    m_inUpdate = false;
    compact();
    if (!m_pendingUpdates.empty()) {
        for (const Update& u : m_pendingUpdates) {
            auto at = std::upper_bound(
                m_updates.begin(), m_updates.end(), u, [](const Update& a, const Update& b) {
                    return a.priority != b.priority ? a.priority < b.priority : a.order < b.order;
                });
            m_updates.insert(at, u);
        }
        m_pendingUpdates.clear();
    }
    if (!m_pendingTimers.empty()) {
        for (Timer& t : m_pendingTimers) {
            m_timers.push_back(std::move(t));
        }
        m_pendingTimers.clear();
    }
}

}  // namespace ld
