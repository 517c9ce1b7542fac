#include "world/EnemyGMissile.h"

#include "platform/audio/AudioEngine.h"
#include "world/GameSounds.h"

namespace {
const char* pictureOf(int kind) {
    switch (kind) {
        case 2:
            return "skill/skill_8_1.png";
        case 3:
            return "skill/skill_8_2.png";
        default:
            return "skill/skill_8.png";
    }
}
}  // namespace

ld::RefPtr<EnemyGMissile> EnemyGMissile::create(int kind) {
    ld::RefPtr<EnemyGMissile> m(new EnemyGMissile);
    return m->init(kind) ? m : nullptr;
}

bool EnemyGMissile::init(int kind) {
    if (!MapObject::init() || !setTexture(pictureOf(kind))) {
        return false;
    }
    m_kind = kind;
    m_speed = kFirstSpeed;
    m_soundId = 0;
    setCollisionOffset(0, 0, kWidth, kHeight);
    return true;
}

void EnemyGMissile::update(float dt) {
    // SkillBase's own update holds a skill still; this one moves like any map object.
    MapObject::update(dt);  // NOLINT(bugprone-parent-virtual-call)
    if (!getIsAppear()) {
        return;
    }
    fly(mapX, m_speed);
}

void EnemyGMissile::playSkillAttackEffect() {
    GameSounds* sounds = GameSounds::getInstance();
    switch (m_kind) {
        case 2:
            m_soundId = sounds->playSound("sounds/skill_8_1.mp3", false);
            break;
        case 3:
            m_soundId = sounds->playSound("sounds/skill_8_2.mp3", false);
            break;
        default:
            m_soundId = sounds->playEffectSound("sounds/daodanHint.mp3", false);
            break;
    }
}

void EnemyGMissile::playSkillHitEffect() {
    if (m_soundId != 0) {
        ld::AudioEngine::getInstance().stopEffect(m_soundId);
        m_soundId = 0;
    }
    SkillBase::playSkillHitEffect();
}
