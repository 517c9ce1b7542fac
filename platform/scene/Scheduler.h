#pragma once

#include <cstdint>
#include <functional>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

namespace ld {

class Node;

/// Runs the per-frame updates and the timers, once per frame, on the game thread.
///
/// Timing rules (the game states its timers in these terms):
/// - Each frame adds its elapsed seconds to every live timer. A timer fires when its time has
///   come and then carries the remainder, so a 1/24 s timer at 32 frames per second fires 24
///   times a second: on the 2nd, 3rd and 4th frame of every four (frames 2, 3, 4, 6, 7, 8, ...
///   where frame 1 is the first scheduler pass after scheduling), never on frames 1, 5, 9, ...
/// - A timer fires at most once per frame. When it falls behind (an interval shorter than a
///   frame) it fires once on each frame until it has caught up; the carried backlog is capped
///   at one interval so a stall never causes a burst.
/// - An interval timer's first tick comes one interval after scheduling; with a delay, the
///   first tick comes after the delay and the later ones every interval. Interval 0 means
///   every frame.
/// - Intervals written as simple fractions in float (1.0f / 24) are taken as the exact
///   fraction, so the pattern above holds for hours rather than drifting with float rounding.
/// - Timers and updates of a node are skipped while the node is not running (off the
///   screen) and go on when it enters again; Node::cleanup and the node's destruction remove
///   them.
/// - Order within a frame: per-frame updates (ascending priority, then order of scheduling),
///   then timers (order of scheduling). Timers added during the frame first count time on
///   the next frame; timers removed during the frame do not fire again, even later in the
///   same frame.
class Scheduler {
public:
    using Callback = std::function<void(float)>;
    static constexpr uint32_t kRepeatForever = std::numeric_limits<uint32_t>::max();

    Scheduler() = default;
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;
    ~Scheduler();

    /// Calls target->update(dt) every frame. Lower priorities run first.
    void scheduleUpdate(Node* target, int priority = 0);
    void unscheduleUpdate(Node* target);
    [[nodiscard]] bool isUpdateScheduled(const Node* target) const;

    /// Schedules `callback` under (target, key); target may be null for an engine-wide timer.
    /// The callback fires repeat + 1 times (kRepeatForever: until unscheduled). The argument
    /// it receives is the time since its previous tick (or since scheduling). Scheduling an
    /// existing live key only changes its interval.
    void schedule(Callback callback, Node* target, double interval, uint32_t repeat, double delay,
                  std::string key);
    void schedule(Callback callback, Node* target, double interval, std::string key) {
        schedule(std::move(callback), target, interval, kRepeatForever, 0, std::move(key));
    }
    /// Fires once, `delay` seconds from now.
    void scheduleOnce(Callback callback, Node* target, double delay, std::string key) {
        schedule(std::move(callback), target, 0, 0, delay, std::move(key));
    }
    void unschedule(const Node* target, std::string_view key);
    [[nodiscard]] bool isScheduled(const Node* target, std::string_view key) const;
    /// Removes the target's timers and its per-frame update.
    void unscheduleAllForTarget(const Node* target);
    /// Removes every timer and update.
    void unscheduleAll();

    /// One frame: per-frame updates, then timers.
    void update(float dt);

    [[nodiscard]] size_t timerCount() const;

private:
    struct Update {
        Node* target;
        int priority;
        uint64_t order;
        bool dead;
    };
    struct Timer {
        Callback callback;
        Node* target;
        std::string key;
        double interval;
        double delay;
        double elapsed;
        double sinceLastTick;
        uint32_t timesLeft;  // remaining ticks after the next one; kRepeatForever = forever
        bool delayPending;
        bool dead;
    };

    void compact();
    Timer* findTimer(const Node* target, std::string_view key);
    const Timer* findTimer(const Node* target, std::string_view key) const;

    std::vector<Update> m_updates;
    std::vector<Timer> m_timers;
    std::vector<Update> m_pendingUpdates;
    std::vector<Timer> m_pendingTimers;
    uint64_t m_nextOrder = 1;
    bool m_inUpdate = false;
    bool m_needsCompact = false;
};

}  // namespace ld
