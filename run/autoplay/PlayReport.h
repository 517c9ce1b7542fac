#pragma once

#include <string>

class LocalPlayer;
class LogicManager;

/// What the autoplay saw happen in a run, written to the log as one line an event, so that
/// a designer reads it and the play-test tool parses it:
///
///     autoplay: death frame=430 cause=gap column=57 map=4
///     autoplay: hit frame=212 cause=enemy column=31 map=4        (a firecracker paid for it)
///     autoplay: reached frame=700 column=120 map=4
///     autoplay: over frame=700 outcome=reached distance=58 score=1930 kills=9 elites=0
///               redbag=30 deaths=0 hits=1                         (one line)
///     autoplay: map frame=640 id=2                                (another map is shown)
///     autoplay: minute=1 frame=1920 map=2 distance=93 score=2750 kills=12 redbag=80 deaths=0
///     autoplay: stuck frame=900 column=70 map=4                   (no progress for 3 s)
///
/// Causes: wall, gap, enemy, projectile. Outcomes: reached (the level's targets), died (the
/// revival declined), missed (the map's end without the targets), ended (the run scene went
/// away otherwise).
class PlayReport {
public:
    static constexpr int kFramesPerMinute = 1920;
    static constexpr int kStuckFrames = 96;

    void begin();
    /// After each frame of the run.
    void watch(int frame, const LocalPlayer& runner, const LogicManager& world, int mapId,
               bool runOver, bool paused);
    /// The autoplay set off a firecracker this frame (it is no hit).
    void firedDaoDan() { m_ownDaoDan = true; }
    /// The revival was declined: the run ends.
    void declined(int frame) { over(frame, "died"); }
    /// The run scene is gone.
    void gone(int frame) { over(frame, "ended"); }

    [[nodiscard]] bool isOver() const { return m_over; }
    [[nodiscard]] int deaths() const { return m_deaths; }
    [[nodiscard]] int hits() const { return m_hits; }
    [[nodiscard]] const char* lastCause() const { return m_lastCause; }

private:
    void over(int frame, const char* outcome);
    void event(const char* what, int frame, const char* cause, int column);
    [[nodiscard]] static const char* causeOf(const LocalPlayer& runner, const LogicManager& world);

    bool m_started = false;
    bool m_over = false;
    bool m_wasDead = false;
    bool m_reached = false;
    bool m_ownDaoDan = false;
    bool m_stuckSaid = false;
    int m_daoDan = 0;
    int m_mapId = -1;
    int m_deaths = 0;
    int m_hits = 0;
    int m_bestX = 0;
    int m_bestFrame = 0;
    const char* m_lastCause = "";
    std::string m_line;
};
