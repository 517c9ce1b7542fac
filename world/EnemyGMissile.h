#pragma once

#include "platform/core/Ref.h"
#include "world/SkillBase.h"

/// An enemy missile: flies left across the screen with a warning sound, in three looks.
class EnemyGMissile : public SkillBase {
public:
    static constexpr int kFirstSpeed = 12;
    /// Its collision box from its corner.
    static constexpr int kWidth = 100;
    static constexpr int kHeight = 45;

    /// One frame of the flight, a pixel a frame faster up to 16 (the autoplay foresees
    /// missiles with it).
    static void fly(int& x, int& speed) {
        speed = speed > 15 ? 16 : speed + 1;
        x -= speed;
    }

    /// Kind 1, 2 or 3; null when its picture cannot be loaded.
    static ld::RefPtr<EnemyGMissile> create(int kind);
    virtual bool init(int kind);

    void update(float dt) override;
    /// The launch's warning sound, kept so that the hit can stop it.
    void playSkillAttackEffect() override;
    /// Stops the warning, then explodes and detaches like any projectile.
    void playSkillHitEffect() override;

    [[nodiscard]] int getKind() const { return m_kind; }
    [[nodiscard]] int getSpeed() const { return m_speed; }
    [[nodiscard]] unsigned getSoundId() const { return m_soundId; }

protected:
    EnemyGMissile() = default;

private:
    using SkillBase::init;

    int m_speed = kFirstSpeed;
    unsigned m_soundId = 0;
    int m_kind = 0;
};
