#include "platform/sprite/AnimationCache.h"

#include "platform/core/Log.h"
#include "platform/core/Singleton.h"

namespace ld {

AnimationCache& AnimationCache::getInstance() {
    return *Singleton<AnimationCache>::get([] { return new AnimationCache; });
}

void AnimationCache::addAnimation(RefPtr<Animation> animation, const std::string& name) {
    if (animation) {
        m_animations[name] = std::move(animation);
        m_reported.erase(name);
    }
}

RefPtr<Animation> AnimationCache::getAnimation(std::string_view name) {
    auto it = m_animations.find(name);
    if (it != m_animations.end()) {
        return it->second;
    }
    if (m_reported.insert(std::string(name)).second) {
        Log::warning("animation '" + std::string(name) + "' not found");
    }
    return nullptr;
}

void AnimationCache::removeAnimation(const std::string& name) {
    m_animations.erase(name);
}

void AnimationCache::removeAllAnimations() {
    m_animations.clear();
    m_reported.clear();
}

}  // namespace ld
