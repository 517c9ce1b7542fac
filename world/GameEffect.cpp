#include "world/GameEffect.h"

#include "platform/action/BasicActions.h"
#include "platform/action/Composite.h"
#include "platform/core/Log.h"
#include "platform/scene/Director.h"
#include "world/GameCamera.h"
#include "world/MDAnimation.h"
#include "world/ReducedFlashing.h"

ld::RefPtr<GameEffect> GameEffect::create() {
    ld::RefPtr<GameEffect> e(new GameEffect);
    return e->init() ? e : nullptr;
}

bool GameEffect::init() {
    if (!ld::Sprite::init()) {
        return false;
    }
    setVisible(false);
    loop = false;
    return true;
}

void GameEffect::createRoleGMBlastEffect() {
    const FrameAnimation& a = FrameAnimations::roleDaoDanEffectA;
    prepare(a.name, a.frameCount, a.delay);
}

void GameEffect::createClearScreenAnimation() {
    const FrameAnimation& a = FrameAnimations::wudiEffect;
    prepare(a.name, a.frameCount, a.delay);
}

void GameEffect::prepare(const char* name, int frameCount, float delay) {
    setVisible(false);
    m_name = name;
    m_frameCount = frameCount;
    m_delay = delay;
    m_animation = frameAnimation(m_name, frameCount, delay, true);
    if (!m_animation->getFrames().empty()) {
        setSpriteFrame(m_animation->getFrames().front());
    }
}

void GameEffect::start() {
    ld::Node* parent = getParent();
    if (!parent) {
        return;
    }
    stopAllActions();
    setVisible(true);
    setOpacity(ReducedFlashing::peakOpacity());
    setLocalZOrder(static_cast<int>(parent->getChildrenCount()) - 1);
    // From the cache, which a release may have emptied since; then built again.
    m_animation = frameAnimation(m_name, m_frameCount, m_delay, true);
    ld::RefPtr<ld::Animate> animate = animateFrames(this, m_animation);
    if (!animate) {
        ld::Log::warning("effect '" + std::string(m_name) + "' has no frames to play");
        runAction(ld::CallFunc::create([this] { effectOver(); }).get());
        return;
    }
    if (loop) {
        runAction(ld::RepeatForever::create(animate).get());
    } else {
        runAction(
            ld::Sequence::create({animate, ld::CallFunc::create([this] { effectOver(); })}).get());
    }
}

void GameEffect::effectOver() {
    stopAllActions();
    setVisible(false);
    if (!loop) {
        removeFromParent(true);
    }
}

void GameEffect::move(int mapX, int mapY) {
    const GameCamera* camera = GameCamera::getInstance();
    const ld::Vec2 origin = ld::Director::getInstance()->getVisibleOrigin();
    setPosition(static_cast<float>(camera->mapToScreenX(mapX)) + origin.x,
                static_cast<float>(camera->mapToScreenY(mapY)) + origin.y);
}
