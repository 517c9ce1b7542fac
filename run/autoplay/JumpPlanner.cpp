#include "run/autoplay/JumpPlanner.h"

#include "run/LocalPlayer.h"

#include "run/autoplay/Ground.h"
#include "run/autoplay/Outlook.h"

JumpPlanner::Choice JumpPlanner::decide(const RunnerModel& now, const Ground& ground,
                                        const Outlook& outlook, int mapEnd, int eagerWithin) {
    m_eagerWithin = eagerWithin;
    m_ground = &ground;
    m_outlook = &outlook;
    m_mapEnd = mapEnd;
    if (++m_now == 0) {
        m_stamp.fill(0);
        m_now = 1;
    }
    Choice best;
    Choice stay;
    for (bool jump : {false, true}) {
        if (jump && !now.canPress()) {
            continue;
        }
        m_deepest = 0;
        m_deepestHit = false;
        RunnerModel next = now;
        RunnerModel::Fate fate = next.step(jump, ground);
        bool hit = fate == RunnerModel::kAlive && outlook.harms(next, 1);
        bool safe = false;
        m_firstPress = Outlook::kNever;
        if (fate == RunnerModel::kAlive && !hit) {
            safe = through(next, 1);
        } else {
            m_deepest = 1;
            m_deepestHit = hit;
        }
        Choice c{jump, safe, safe ? Outlook::kHorizon : m_deepest, !safe && m_deepestHit,
                 jump ? 0 : m_firstPress};
        if (!jump) {
            stay = c;
            // Kept on the ground, the key stays up; a player jumps at an edge rather than
            // run off it and jump out of the hole.
            bool offAnEdge = now.grounded() && !next.grounded() && next.state == kStateFall;
            bool early = c.nextJump <= m_eagerWithin;
            if (safe && !offAnEdge && !early && !worthAJump(now)) {
                return c;
            }
            best = c;
        } else if (safe || c.reach > best.reach) {
            return safe || !stay.safe ? c : stay;
        }
    }
    return best;
}

bool JumpPlanner::worthAJump(const RunnerModel& now) const {
    // A jump that takes more on its way than running on, while a way through remains.
    return now.canPress() && m_outlook->hasGoodies() &&
           m_outlook->worth(now, true, kSettle) > m_outlook->worth(now, false, kSettle);
}

bool JumpPlanner::through(const RunnerModel& body, int t) {
    // The runner's front probes reach about two tiles past its x.
    if ((m_mapEnd > 0 && body.x > m_mapEnd) || (m_sightX > 0 && body.x + 48 > m_sightX) ||
        t >= Outlook::kHorizon || (t >= kSettle && body.grounded())) {
        return true;
    }
    uint64_t key = keyOf(body, t);
    if (knownDead(key)) {
        return false;
    }
    for (bool jump : {false, true}) {
        if (jump && !body.canPress()) {
            continue;
        }
        RunnerModel next = body;
        RunnerModel::Fate fate = next.step(jump, *m_ground);
        bool hit = fate == RunnerModel::kAlive && m_outlook->harms(next, t + 1);
        if (fate == RunnerModel::kAlive && !hit) {
            if (through(next, t + 1)) {
                // Unwinding from the deepest frame: the last one kept is the first press.
                m_firstPress = jump ? t : m_firstPress;
                return true;
            }
        } else if (t + 1 > m_deepest) {
            m_deepest = t + 1;
            m_deepestHit = hit;
        }
    }
    markDead(key);
    return false;
}

uint64_t JumpPlanner::keyOf(const RunnerModel& b, int t) const {
    // x follows from t: the runner on foot moves 8 px every frame.
    return static_cast<uint64_t>(t) << 48 | static_cast<uint64_t>(b.y + 2048) << 32 |
           static_cast<uint64_t>(b.vy + 128) << 24 | static_cast<uint64_t>(b.change & 0xff) << 16 |
           static_cast<uint64_t>(b.state & 0xff) << 8 | static_cast<uint64_t>(b.jumps & 0xf) << 4 |
           (b.wallProof ? 2u : 0u) | (b.mayGlide ? 1u : 0u);
}

namespace {
size_t slotOf(uint64_t key, size_t probe) {
    key ^= key >> 29;
    key *= 0xbf58476d1ce4e5b9ull;
    key ^= key >> 32;
    return (static_cast<size_t>(key) + probe) & 4095;
}
}  // namespace

bool JumpPlanner::knownDead(uint64_t key) const {
    for (size_t probe = 0; probe < 8; ++probe) {
        size_t s = slotOf(key, probe);
        if (m_stamp[s] != m_now) {
            return false;
        }
        if (m_dead[s] == key) {
            return true;
        }
    }
    return false;
}

void JumpPlanner::markDead(uint64_t key) {
    for (size_t probe = 0; probe < 8; ++probe) {
        size_t s = slotOf(key, probe);
        if (m_stamp[s] != m_now) {
            m_stamp[s] = m_now;
            m_dead[s] = key;
            return;
        }
    }
}
