#pragma once

#include <map>
#include <set>
#include <string>

#include "platform/sprite/Animation.h"

namespace ld {

/// Animations by name.
class AnimationCache {
public:
    static AnimationCache& getInstance();

    void addAnimation(RefPtr<Animation> animation, const std::string& name);
    /// The animation of that name; a missing one is reported once through Log and yields null.
    [[nodiscard]] RefPtr<Animation> getAnimation(const std::string& name);
    [[nodiscard]] bool hasAnimation(const std::string& name) const {
        return m_animations.count(name) > 0;
    }
    void removeAnimation(const std::string& name);
    /// Discards every animation and forgets reported names.
    void removeAllAnimations();

private:
    AnimationCache() = default;
    std::map<std::string, RefPtr<Animation>> m_animations;
    std::set<std::string> m_reported;
};

}  // namespace ld
