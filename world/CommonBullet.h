#pragma once

#include "platform/core/Ref.h"
#include "world/SkillBase.h"

struct StdSkill;

/// The runner's shot: lobbed forward on a falling arc, spinning, until it meets solid terrain
/// or leaves the screen. Both bullet pools use it with different pictures.
class CommonBullet : public SkillBase {
public:
    static constexpr int kSprintBonus = 18;

    /// Picture "skill/skill_<picture>.png"; null when it cannot be loaded.
    static ld::RefPtr<CommonBullet> create(int picture);
    bool initWithPicture(int picture);

    using SkillBase::releaseSkill;
    /// Fires from (x, y): rises at power px per step and loses power / 12 every step.
    void releaseSkill(int x, int y, float power);
    /// One step of the arc from (x, y): forward by vx, then up by vy once it has lost gravity.
    static void stepArc(int& x, int& y, float vx, float& vy, float gravity);
    void update(float dt) override;

    [[nodiscard]] float getVerticalSpeed() const { return m_vy; }
    [[nodiscard]] float getHorizontalSpeed() const { return m_vx; }
    [[nodiscard]] float getGravity() const { return m_gravity; }
    [[nodiscard]] int getSpin() const { return m_spin; }

protected:
    CommonBullet() = default;

private:
    const StdSkill* m_skill = nullptr;
    float m_vy = 0;
    float m_gravity = 0;
    float m_vx = 0;
    int m_spin = 0;
};
