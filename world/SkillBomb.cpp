#include "world/SkillBomb.h"

#include "world/CustomMap.h"
#include "world/GameMap.h"
#include "world/GameSounds.h"
#include "world/MDAnimation.h"

ld::RefPtr<SkillBomb> SkillBomb::create() {
    ld::RefPtr<SkillBomb> b(new SkillBomb);
    return b->init() ? b : nullptr;
}

bool SkillBomb::init() {
    if (!MapObject::init() || !setTexture("skill/skill_7.png")) {
        return false;
    }
    m_fallSpeed = kFirstFallSpeed;
    setCollisionOffset(0, 0, kSize, kSize);
    return true;
}

void SkillBomb::update(float dt) {
    // SkillBase's own update holds a skill still; this one moves like any map object.
    MapObject::update(dt);  // NOLINT(bugprone-parent-virtual-call)
    if (!getIsAppear()) {
        return;
    }
    fall(mapY, m_fallSpeed);
    GameMap* map = GameMap::DefaultInstance;
    if (map && map->isCollision((mapX + kProbe) / CustomMap::kTileSize,
                                (mapY + kProbe) / CustomMap::kTileSize, kProbeProjectile)) {
        playSkillHitEffect();
    }
}

void SkillBomb::playSkillHitEffect() {
    playExplosion(FrameAnimations::bombEffect.name, getPositionX() - 48, getPositionY() + 24);
    GameSounds::getInstance()->playEffectSound("sounds/enemyBomb.mp3", false);
    disappear();
}
