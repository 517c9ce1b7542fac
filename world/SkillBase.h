#pragma once

#include "world/MapObject.h"

/// A pooled projectile. It is idle while detached and in flight while attached to the map's
/// effect layer.
class SkillBase : public MapObject {
public:
    /// Places the projectile at (x, y) and attaches it.
    virtual void releaseSkill(int x, int y);
    /// Run by the attachment; nothing in the base.
    virtual void playSkillAttackEffect();
    /// The explosion at the projectile's screen point; the projectile is detached, so it is
    /// idle again.
    virtual void playSkillHitEffect();

    /// Projectiles move by their own step; the base does nothing.
    void update(float dt) override;
    /// Takes part, attaches to the map's effect layer and plays the attack effect.
    void addMapDiplayLayer(MapObject* self) override;

    /// Idle: free to be fired.
    [[nodiscard]] bool isIdle() const { return !getIsAppear(); }

protected:
    SkillBase() = default;

    /// A one-shot explosion from the animation cache at the screen point (x, y), on the effect
    /// layer.
    static void playExplosion(const char* name, float x, float y);
};
