#include "world/Enemy.h"

#include "data/Role.h"
#include "platform/action/Composite.h"
#include "world/GameMap.h"
#include "world/GameSounds.h"
#include "world/MDAnimation.h"
#include "world/RunHooks.h"
#include "world/SkillManage.h"

namespace {

struct Kind {
    const char* animation;  // null for the still picture of kind 5
    float delay;
    int left, bottom, right, top;
};

constexpr Kind kKinds[] = {
    {"enemyA", 1.0f / 24, 25, 0, 55, 85}, {"enemyB", 1.0f / 12, 10, 0, 45, 85},
    {"enemyC", 0.1f, 0, 15, 65, 60},      {"enemyD", 0.1f, 68, 80, 180, 170},
    {nullptr, 0, 28, 0, 68, 97},
};

const Kind* kindOf(int kind) {
    return kind >= 1 && kind <= 5 ? &kKinds[kind - 1] : nullptr;
}

}  // namespace

ld::RefPtr<Enemy> Enemy::create() {
    ld::RefPtr<Enemy> e(new Enemy);
    return e->MapObject::init() ? e : nullptr;
}

bool Enemy::initEnemy(int kind, int /*index*/, int x, int y, int /*hitPoints*/) {
    setAnchorPoint({0, 0});
    m_kind = kind;
    m_dying = false;
    m_blink = false;
    m_blinkFrames = 0;
    m_blinkDuration = kBlinkDuration;
    setStandsStill();
    setMapXY(x, y);
    m_startX = x;
    m_startY = y;
    m_lastBombTime = 0;
    return true;
}

void Enemy::addMapDiplayLayer(MapObject* self) {
    if (GameMap::DefaultInstance) {
        GameMap::DefaultInstance->addMapObject(self);
    }
    createAnim();
}

void Enemy::createAnim() {
    const Kind* k = kindOf(m_kind);
    if (!k) {
        return;
    }
    switch (m_kind) {
        case 1:
            createEnemyAAnimation();
            break;
        case 2:
            createEnemyBAnimation();
            break;
        case 3:
            createEnemyCAnimation();
            break;
        case 4:
            createEnemyDAnimation();
            break;
        default:
            createEnemyEAnimation();
            break;
    }
    setCollisionOffset(k->left, k->bottom, k->right, k->top);
}

void Enemy::runLoop(const char* name, float delay) {
    stopAllActions();
    // Built once per kind and shared through the cache.
    ld::RefPtr<ld::Animation> animation = frameAnimation(name, 4, delay, true);
    if (ld::RefPtr<ld::Animate> animate = animateFrames(this, animation)) {
        runAction(ld::RepeatForever::create(animate).get());
    }
}

void Enemy::createEnemyAAnimation() {
    runLoop(kKinds[0].animation, kKinds[0].delay);
}

void Enemy::createEnemyBAnimation() {
    runLoop(kKinds[1].animation, kKinds[1].delay);
}

void Enemy::createEnemyCAnimation() {
    runLoop(kKinds[2].animation, kKinds[2].delay);
}

void Enemy::createEnemyDAnimation() {
    runLoop(kKinds[3].animation, kKinds[3].delay);
}

void Enemy::createEnemyEAnimation() {
    if (m_still) {
        return;
    }
    m_still = ld::Sprite::create("action/enemy/enemyE.png");
    if (!m_still) {
        return;
    }
    m_still->setAnchorPoint({0.5f, 0});
    m_still->setPosition(0, 0);
    addChild(m_still.get());
}

void Enemy::update(float dt) {
    MapObject::update(dt);
    if (!getIsAppear()) {
        return;
    }
    const int now = RunHooks::currentTime();
    if (m_dying) {
        if (now - m_deathTime > m_blinkDuration) {
            disappear();
            setReappearSign(false);
            setIsExist(false);
            return;
        }
        m_blinkFrames = (m_blinkFrames + 1) % 2;
        if (m_blinkFrames == 0) {
            m_blink = !m_blink;
            setVisible(m_blink);
        }
        return;
    }
    if (m_kind == 3 && now - m_lastBombTime >= kBombInterval) {
        SkillManage::getInstance()->fireBomb(mapX + 20, mapY - 30);
        m_lastBombTime = now;
    }
}

void Enemy::setDie(float /*dt*/) {
    stopAllActions();
    m_dying = true;
    m_deathTime = RunHooks::currentTime();
    Role* role = Role::getInstance();
    role->killCount += 1;
    GameSounds* sounds = GameSounds::getInstance();
    switch (m_kind) {
        case 1:
        case 2:
            sounds->playSound("sounds/enemyByAttack.mp3", false);
            break;
        case 3:
            sounds->playEffectSound("sounds/femaleDie.mp3", false);
            role->eliteKillCount += 1;
            break;
        case 4:
            sounds->playEffectSound("sounds/enemyBomb.mp3", false);
            role->eliteKillCount += 1;
            break;
        default:
            break;
    }
}

void Enemy::reset() {
    setMapXY(m_startX, m_startY);
    m_dying = false;
    m_blink = false;
    m_blinkFrames = 0;
    setVisible(true);
    setIsExist(true);
    m_lastBombTime = 0;
}
