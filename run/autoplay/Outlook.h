#pragma once

#include <array>
#include <cstddef>

#include "run/autoplay/Sightings.h"

class Enemy;
class GameScene;
class MapObject;
class Ground;
class LocalPlayer;
class LogicManager;
struct RunnerModel;

/// What the player sees on the screen ahead and what follows from it over the next frames:
/// the enemies standing there and when the bullets in flight will fell them, the bombs and
/// missiles and where they will be, the bombs the bombers are about to drop, the missile the
/// warning sign announces. Frame 0 is now; frame 1 the next. Fixed room, so reading the
/// screen every frame allocates nothing.
class Outlook {
public:
    static constexpr int kHorizon = 72;
    static constexpr int kNever = 1 << 30;

    struct Box {
        int left = 0;
        int bottom = 0;
        int right = 0;
        int top = 0;
    };
    /// An object's collision box where it stands now.
    [[nodiscard]] static Box boxOf(const MapObject& object);
    /// Edges count, as in the game's test.
    [[nodiscard]] static bool overlaps(const Box& a, const Box& b) {
        return !(a.right < b.left || a.left > b.right || a.top < b.bottom || a.bottom > b.top);
    }

    struct Target {
        const Enemy* enemy = nullptr;
        Box box;
        int kind = 0;
        int fallsAt = kNever;  // the frame a bullet in flight fells it
    };
    /// A bullet fired from the runner's place now would fell `target` at `frame`.
    struct Shot {
        int target = -1;
        int frame = kNever;
    };

    /// What the player is after: a sprint item carries the runner past enemies a kill target
    /// still needs (avoid it then); points make score bonuses and the award map's flight item
    /// worth more.
    struct Wishes {
        bool avoidSprint = false;
        bool points = false;
    };

    /// What a person can know of the screen: with `screenOnly`, only what is on it; each thing
    /// only `delay` frames after it came into view (its reaction time). The default knows all
    /// the run shows at once.
    struct Sight {
        int delay = 0;
        bool screenOnly = false;
    };
    void setSight(Sight sight) { m_sight = sight; }
    /// A new run or map: nothing on it has been seen yet.
    void forgetSightings() { m_sightings.clear(); }

    /// Reads the screen as it stands at the end of this frame.
    void look(const Ground& ground, const LogicManager& world, const LocalPlayer& runner,
              const GameScene* scene, int nowMs, Wishes wishes);
    /// Whether harms() also keeps the runner off the items to avoid; off when no way through
    /// would otherwise be left.
    void steerClear(bool on) { m_steerClear = on; }
    [[nodiscard]] bool steersClear() const { return m_steerClear && m_avoidCount > 0; }

    /// Whether the runner, with its box where `body` is at frame t, would be hit then.
    [[nodiscard]] bool harms(const RunnerModel& body, int t) const;

    /// The enemy a bullet fired next frame from (x, y), the runner's place now, would fell.
    [[nodiscard]] Shot aim(int runnerX, int runnerY) const;
    /// Counts on that shot from now on.
    void expect(const Shot& shot);

    [[nodiscard]] int targetCount() const { return m_targetCount; }
    [[nodiscard]] const Target& target(int i) const { return m_targets[static_cast<size_t>(i)]; }
    /// What the items on the runner's way are worth when, from `body`, it presses jump now (or
    /// not) and then lets the key up until it lands or `frames` have passed.
    [[nodiscard]] int worth(RunnerModel body, bool jumpNow, int frames) const;
    [[nodiscard]] bool hasGoodies() const { return m_goodieCount > 0; }

    /// Enemies on screen that no bullet in flight will fell.
    [[nodiscard]] int standing() const;
    [[nodiscard]] int standingElites() const;
    /// Bombs or missiles in flight on screen.
    [[nodiscard]] int projectiles() const { return m_projectiles; }

private:
    struct Bullet {
        float x, y, vx, vy, gravity;
        bool alive;
    };
    struct Mover {
        int from = 0;  // first and last frame it is there
        int until = 0;
        std::array<Box, kHorizon + 1> track;
    };

    /// Room for one more bomb or missile from frame `from`; null when there is none.
    Mover* newMover(int from);
    void addBomb(int x, int y, int fallSpeed, int from);
    void addMissile(int x, int y, int speed, int from);
    /// Flies the bullets frame by frame; the first alive enemy each meets falls then.
    void settle(Bullet* bullets, int count, int fromFrame);
    [[nodiscard]] bool stepBullet(Bullet& b, int t) const;
    /// Whether the player model knows of `thing`, whose box is `box`, by now.
    bool known(const void* thing, const Box& box);
    /// Game milliseconds from now to frames.
    [[nodiscard]] int framesUntil(int ms) const;

    const Ground* m_ground = nullptr;
    int m_now = 0;
    int m_cameraX = 0;
    int m_cameraMaxX = 0;
    int m_runnerX = 0;
    float m_bulletVx = 0;
    bool m_idleBullet = false;
    int m_safeUntil = 0;  // invincible until this frame
    int m_projectiles = 0;
    int m_targetCount = 0;
    int m_moverCount = 0;
    int m_bulletCount = 0;
    struct Goodie {
        Box box;
        int value = 0;
    };
    int m_avoidCount = 0;
    int m_goodieCount = 0;
    std::array<Goodie, 64> m_goodies{};
    bool m_steerClear = false;
    Sight m_sight;
    Sightings m_sightings;
    std::array<Box, 8> m_avoid{};
    std::array<Target, 64> m_targets{};
    std::array<Mover, 24> m_movers{};
    std::array<Bullet, 40> m_bullets{};
};
