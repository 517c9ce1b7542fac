#include "world/MDAnimation.h"

#include <vector>

#include "platform/action/BasicActions.h"
#include "platform/action/Composite.h"
#include "platform/app/MessageBox.h"
#include "platform/sprite/AnimationCache.h"
#include "world/ReducedFlashing.h"

namespace {
constexpr const char* kErrorTitle = "MDAnimation error";
}

ld::RefPtr<ld::Animation> frameAnimation(std::string_view name, int frameCount, float delay,
                                         bool cache) {
    ld::AnimationCache& animations = ld::AnimationCache::getInstance();
    if (animations.hasAnimation(name)) {
        return animations.getAnimation(name);
    }
    std::vector<std::string> frames;
    for (int i = 1; i <= frameCount; ++i) {
        frames.push_back(std::string(name) + "_" + std::to_string(i) + ".png");
    }
    ld::RefPtr<ld::Animation> animation = ld::Animation::createWithFrameNames(frames, delay, 1);
    if (cache && !animation->getFrames().empty()) {
        animations.addAnimation(animation, std::string(name));
    }
    return animation;
}

ld::RefPtr<ld::Animate> animateFrames(ld::Sprite* sprite,
                                      const ld::RefPtr<ld::Animation>& animation) {
    if (!animation || animation->getFrames().empty()) {
        return nullptr;
    }
    ld::AnimationTimeline timeline{static_cast<int>(animation->getFrames().size()),
                                   animation->getDelayPerUnit(), animation->getLoops(), false};
    // The action dies with the sprite, so the raw pointer cannot outlive it; the action keeps
    // the animation, so the two pointers fit the hook without a heap block.
    ld::Animation* frames = animation.get();
    return ld::Animate::create(
        timeline,
        [sprite, frames](int frame) {
            if (frame >= 0) {
                sprite->setSpriteFrame(frames->getFrames()[static_cast<size_t>(frame)]);
            }
        },
        animation);
}

ld::RefPtr<MDAnimation> MDAnimation::create(const std::string& name, int frameCount, float delay,
                                            bool loop, int cache) {
    ld::RefPtr<MDAnimation> a(new MDAnimation);
    return a->initMDAnimation(name, frameCount, delay, loop, cache) ? a : nullptr;
}

bool MDAnimation::initMDAnimation(const std::string& name, int frameCount, float delay, bool loop,
                                  int cache) {
    if (!init()) {
        return false;
    }
    m_name = name;
    m_frameCount = frameCount;
    m_delay = delay;
    m_loop = loop;
    m_cache = cache != 0;
    m_animation = frameAnimation(name, frameCount, delay, m_cache);
    // The first frame gives the sprite its size, so that it can be placed before it plays.
    if (!m_animation->getFrames().empty()) {
        setSpriteFrame(m_animation->getFrames().front());
    }
    setVisible(false);
    return true;
}

void MDAnimation::play() {
    ld::Node* parent = getParent();
    if (!parent) {
        ld::MessageBox::show(m_name, kErrorTitle);
        setVisible(true);
        return;
    }
    setLocalZOrder(static_cast<int>(parent->getChildrenCount()) - 1);
    ld::AnimationCache& animations = ld::AnimationCache::getInstance();
    if (m_cache && animations.hasAnimation(m_name)) {
        // A newer animation cached under the same name wins.
        m_animation = animations.getAnimation(m_name);
    } else if (m_animation->getFrames().empty()) {
        // Its atlas may have been loaded since.
        m_animation = frameAnimation(m_name, m_frameCount, m_delay, m_cache);
    }
    ld::RefPtr<ld::Animate> animate = animateFrames(this, m_animation);
    setVisible(true);
    if (ReducedFlashing::flashes(m_name)) {
        setOpacity(ReducedFlashing::peakOpacity());
    }
    if (!animate) {
        ld::MessageBox::show(m_name, kErrorTitle);
        // Nothing to show; a single play still ends, one frame later, so it never lingers.
        if (!m_loop) {
            runAction(ld::CallFunc::create([this] { over(); }).get());
        }
        return;
    }
    if (m_loop) {
        runAction(ld::RepeatForever::create(animate).get());
    } else {
        runAction(ld::Sequence::create({animate, ld::CallFunc::create([this] { over(); })}).get());
    }
}

void MDAnimation::over() {
    stopAllActions();
    setVisible(false);
    removeFromParent(true);
}

void MDAnimation::stop() {
    stopAllActions();
    setVisible(false);
}

void MDAnimation::move(int x, int y) {
    setPosition(static_cast<float>(x), static_cast<float>(y));
}
