#pragma once

#include <string>
#include <vector>

#include "run/autoplay/Sightings.h"

class LocalPlayer;
class LogicManager;

/// What the autoplay saw happen in a run, written to the log as one line an event, so that
/// a designer reads it and the play-test tool parses it:
///
///     autoplay: death frame=430 cause=gap column=57 map=4 seen=2406 fair=yes
///     autoplay: hit frame=212 cause=enemy column=31 map=4        (a firecracker paid for it)
///     autoplay: reached frame=700 column=120 map=4
///     autoplay: over frame=700 outcome=reached distance=58 score=1930 kills=9 elites=0
///               redbag=30 deaths=0 hits=1                         (one line)
///     autoplay: map frame=640 id=2                                (another map is shown)
///     autoplay: minute=1 frame=1920 map=2 distance=93 score=2750 kills=12 redbag=80 deaths=0
///     autoplay: stuck frame=900 column=70 map=4                   (no progress for 3 s)
///
/// A death's `seen` is how long, in ms, its cause (the enemy, the bomb or missile, or the
/// missile's warning sign, the column of the pit or of the wall) had been on screen; it is `fair`
/// when that is at least the player's reaction time plus kFairMarginMs.
///
/// Causes: wall, gap, enemy, projectile. Outcomes: reached (the level's targets), died (the
/// revival declined), missed (the map's end without the targets), ended (the run scene went
/// away otherwise).
class PlayReport {
public:
    static constexpr int kFramesPerMinute = 1920;
    static constexpr int kStuckFrames = 96;
    static constexpr int kFairMarginMs = 300;

    void begin();
    /// The player's reaction time, which a fair death's cause was seen for and more; kept by
    /// begin().
    void setReactionFrames(int frames) { m_reactionFrames = frames; }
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
    /// Of the last death: how long its cause was on screen, and whether that was long enough.
    [[nodiscard]] int lastSeenMs() const { return m_lastSeenMs; }
    [[nodiscard]] bool lastFair() const { return m_lastFair; }

private:
    void over(int frame, const char* outcome);
    void event(const char* what, int frame, const char* cause, int column);
    [[nodiscard]] static const char* causeOf(const LocalPlayer& runner, const LogicManager& world);
    /// Notes what is on screen this frame: the enemies, bombs, missiles, the warning sign and
    /// the columns that scrolled in.
    void lookAround(int frame, const LocalPlayer& runner, const LogicManager& world);
    /// Frames the cause of a death now has been on screen.
    [[nodiscard]] int seenFrames(const char* cause, int frame, int column,
                                 const LocalPlayer& runner, const LogicManager& world);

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
    int m_lastSeenMs = 0;
    bool m_lastFair = true;
    int m_reactionFrames = 0;
    // What was seen when: things by their address, columns by index, the warning sign by the
    // frame it last showed; the projectile nearest the runner in the last frame (it may burst
    // and be gone by the death's frame).
    Sightings m_sightings;
    std::vector<int> m_columnSeenAt;
    int m_warningFrom = -1;
    int m_nearProjectileSeen = -1;
    int m_lastNearProjectileSeen = -1;
    std::string m_line;
};
