#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "run/autoplay/RunnerModel.h"

class Ground;
class Outlook;

/// Decides the jump key for the next frame: it tries the runner's choices frame by frame
/// over the frames ahead on copies of the runner model, against the ground and what the
/// outlook foresees. A way through is one that is back on its feet after `kSettle` frames, or
/// still unhurt at the end of the outlook. The key stays up while a way through remains with it
/// up, as a player waits to clear a gap by its full width; it goes down when none does, and
/// also, when jumping now keeps a way through, at the edge of the ground (rather than run off
/// and jump out of the hole), for items worth more than running on, and for a jump the way
/// found needs within `eagerWithin` frames.
class JumpPlanner {
public:
    static constexpr int kSettle = 40;

    struct Choice {
        bool jump = false;
        bool safe = false;  // a way through exists
        int reach = 0;      // frames the better choice lasts when none is safe
        bool hit = false;   // it then ends in a hit (not in a gap or at a wall)
        int nextJump = 0;   // with the key up now: frames until the way found presses it
    };

    /// `mapEnd`: past this x the map is done (0: never). A jump the way through needs within
    /// `eagerWithin` frames is taken now when it is safe now too (a player who jumps a little
    /// early; -1 never).
    Choice decide(const RunnerModel& now, const Ground& ground, const Outlook& outlook, int mapEnd,
                  int eagerWithin = -1);

    /// Past this x (0: nowhere) the player has not seen the ground yet and takes any way on as a
    /// way through, as a person who runs on into what the screen has not shown.
    void setSightX(int x) { m_sightX = x; }

private:
    bool through(const RunnerModel& body, int t);
    [[nodiscard]] bool worthAJump(const RunnerModel& now) const;
    [[nodiscard]] uint64_t keyOf(const RunnerModel& body, int t) const;
    bool knownDead(uint64_t key) const;
    void markDead(uint64_t key);

    const Ground* m_ground = nullptr;
    const Outlook* m_outlook = nullptr;
    int m_mapEnd = 0;
    int m_sightX = 0;
    int m_eagerWithin = -1;
    int m_firstPress = 0;
    int m_deepest = 0;
    bool m_deepestHit = false;
    // Positions known to lead nowhere, for this decision (a stamp instead of a clear).
    static constexpr int kSlots = 4096;
    std::array<uint64_t, kSlots> m_dead{};
    std::array<uint32_t, kSlots> m_stamp{};
    uint32_t m_now = 0;
};
