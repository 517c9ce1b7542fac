#pragma once

#include "platform/core/Ref.h"
#include "world/MapObject.h"

/// An enemy of the map's "enemy" group. Kinds:
///   1, 2  stand and die to a bullet or a shielded runner;
///   3     throws a bomb every second while on screen; an elite kill;
///   4     a big one; an elite kill;
///   5     a still picture that bullets pass through.
class Enemy : public MapObject {
public:
    static constexpr int kBlinkDuration = 300;
    static constexpr int kBombInterval = 1001;

    static ld::RefPtr<Enemy> create();

    /// index is the object's number in its group; it is not kept. Always true.
    bool initEnemy(int kind, int index, int x, int y, int hitPoints);
    void addMapDiplayLayer(MapObject* self) override;

    /// The kind's animation and collision box; nothing for an unknown kind.
    void createAnim();
    void createEnemyAAnimation();
    void createEnemyBAnimation();
    void createEnemyCAnimation();
    void createEnemyDAnimation();
    /// Kind 5's picture, a child made on the first attachment.
    void createEnemyEAnimation();

    /// While attached: the death blink and its end, or kind 3's bombs.
    void update(float dt) override;
    /// Freezes, starts the 300 ms blink, and counts the kill on the profile.
    void setDie(float dt);
    /// Back to the start position, alive, visible and taking part again.
    void reset();

    [[nodiscard]] int getKind() const { return m_kind; }
    [[nodiscard]] bool isDying() const { return m_dying; }
    [[nodiscard]] int getStartX() const { return m_startX; }
    [[nodiscard]] int getStartY() const { return m_startY; }
    [[nodiscard]] int getDeathTime() const { return m_deathTime; }
    [[nodiscard]] int getLastBombTime() const { return m_lastBombTime; }

protected:
    Enemy() = default;

private:
    void runLoop(const char* name, float delay);

    int m_kind = 0;
    int m_startX = 0;
    int m_startY = 0;
    bool m_dying = false;
    bool m_blink = false;
    int m_blinkFrames = 0;
    int m_blinkDuration = kBlinkDuration;
    int m_deathTime = 0;
    int m_lastBombTime = 0;
    ld::RefPtr<ld::Sprite> m_still;
};
