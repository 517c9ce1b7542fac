#include "world/CommonBullet.h"

#include <cmath>
#include <string>

#include "data/GameData.h"
#include "data/StdProviders.h"
#include "platform/core/Log.h"
#include "world/CustomMap.h"
#include "world/GameMap.h"
#include "world/RunHooks.h"

ld::RefPtr<CommonBullet> CommonBullet::create(int picture) {
    ld::RefPtr<CommonBullet> b(new CommonBullet);
    return b->initWithPicture(picture) ? b : nullptr;
}

bool CommonBullet::initWithPicture(int picture) {
    if (!MapObject::init() || !setTexture("skill/skill_" + std::to_string(picture) + ".png")) {
        return false;
    }
    setAnchorPoint({0.5f, 0.5f});
    if (GameData::pStdSkillProvider) {
        m_skill = GameData::pStdSkillProvider->getStdSkillByID(1);
    }
    if (!m_skill) {
        ld::Log::warning("config/skill.plist: no skill 1; bullets fly at the launch speed only");
    }
    setCollisionOffset(0, 0, 48, 48);
    return true;
}

void CommonBullet::releaseSkill(int x, int y, float power) {
    setMapXY(x, y);
    m_spin = 0;
    m_vy = power;
    m_gravity = power / 12;
    m_vx = static_cast<float>(m_skill ? m_skill->speed : 0) + power * 0.2f;
    if (RunHooks::sprintKind() != 0) {
        m_vx += kSprintBonus;
    }
    addMapDiplayLayer(this);
}

void CommonBullet::stepArc(int& x, int& y, float vx, float& vy, float gravity) {
    x = static_cast<int>(std::trunc(static_cast<float>(x) + vx));
    vy -= gravity;
    y = static_cast<int>(std::trunc(vy + static_cast<float>(y)));
}

void CommonBullet::update(float dt) {
    // SkillBase's own update holds a skill still; this one moves like any map object.
    MapObject::update(dt);  // NOLINT(bugprone-parent-virtual-call)
    // Gone off screen: idle again, nothing more to do.
    if (!getIsAppear()) {
        return;
    }
    stepArc(mapX, mapY, m_vx, m_vy, m_gravity);
    GameMap* map = GameMap::DefaultInstance;
    if (map && map->isCollision(mapX / CustomMap::kTileSize, mapY / CustomMap::kTileSize,
                                kProbeProjectile)) {
        disappear();
        playSkillHitEffect();
        return;
    }
    m_spin = (m_spin + 36) % 360;
    setRotation(static_cast<float>(m_spin));
}
