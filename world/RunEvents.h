#pragma once

#include <vector>

/// What a world step did that the run above it acts on. The objects of a run post here
/// instead of calling up to the scene, the HUD or the driver; the driver takes the events
/// after the step, in the order they happened.
struct RunEvent {
    enum class Kind {
        /// a: the item kind. The runner's side of it (power-up, ammunition, sound) is done.
        ItemTaken,
        /// The runner died outside the tutorial: the revival offer is due.
        RunnerDied,
        /// The runner came back at a revival point: the run goes on unpaused.
        RunnerRevived,
        /// The run's distance has grown.
        DistanceGained,
        /// The map shakes: a the kind, b the amplitude, c the duration in ms.
        MapShake,
        /// An enemy's score: a the band, b its kind, c its screen x, d its map y.
        ScoreEarned,
        /// A firecracker was spent.
        FirecrackerSpent,
    };

    Kind kind;
    int a = 0;
    int b = 0;
    int c = 0;
    int d = 0;
};

class RunEvents {
public:
    RunEvents() { m_events.reserve(16); }

    void post(RunEvent event) { m_events.push_back(event); }
    [[nodiscard]] bool empty() const { return m_events.empty(); }

    /// Hands every event posted so far to handle, oldest first; those a handler posts are
    /// handed on in the same call.
    template <typename Handle>
    void drain(Handle&& handle) {
        for (size_t i = 0; i < m_events.size(); ++i) {
            RunEvent event = m_events[i];
            handle(event);
        }
        m_events.clear();
    }

private:
    std::vector<RunEvent> m_events;
};
