#include "world/SkillBase.h"

#include "world/GameMap.h"
#include "world/MDAnimation.h"

void SkillBase::releaseSkill(int x, int y) {
    setMapXY(x, y);
    addMapDiplayLayer(this);
}

void SkillBase::playSkillAttackEffect() {}

void SkillBase::playExplosion(const char* name, float x, float y) {
    GameMap* map = GameMap::DefaultInstance;
    if (!map) {
        return;
    }
    ld::RefPtr<MDAnimation> blast = MDAnimation::create(name, 5, 1.0f / 18, false, 1);
    if (!blast) {
        return;
    }
    blast->setPosition(x, y);
    map->addMapEffect(blast.get());
    blast->play();
}

void SkillBase::playSkillHitEffect() {
    playExplosion(FrameAnimations::attackExplode.name, getPositionX(), getPositionY());
    disappear();
}

void SkillBase::update(float /*dt*/) {}

void SkillBase::addMapDiplayLayer(MapObject* self) {
    setIsExist(true);
    if (GameMap::DefaultInstance) {
        GameMap::DefaultInstance->addMapEffect(self);
    }
    playSkillAttackEffect();
}
