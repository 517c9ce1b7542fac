#pragma once

#include "platform/core/Ref.h"
#include "world/SkillBase.h"

/// A bomb thrown by an enemy of kind 3: drops straight down and explodes on the ground.
class SkillBomb : public SkillBase {
public:
    static constexpr int kFirstFallSpeed = 12;
    /// Its collision box is a square of this side from its corner.
    static constexpr int kSize = 48;
    /// Where it probes the map for what it bursts on, from its corner.
    static constexpr int kProbe = 20;

    /// One frame of the fall, a pixel a frame faster up to 14 (the autoplay foresees bombs
    /// with it).
    static void fall(int& y, int& fallSpeed) {
        fallSpeed = fallSpeed > 13 ? 14 : fallSpeed + 1;
        y -= fallSpeed;
    }

    /// Picture "skill/skill_7.png"; null when it cannot be loaded.
    static ld::RefPtr<SkillBomb> create();
    bool init() override;

    void update(float dt) override;
    /// The bomb's own explosion and sound. The bomb is detached with it, so a hit is paid for
    /// once whoever plays it.
    void playSkillHitEffect() override;

    [[nodiscard]] int getFallSpeed() const { return m_fallSpeed; }

protected:
    SkillBomb() = default;

private:
    int m_fallSpeed = kFirstFallSpeed;
};
