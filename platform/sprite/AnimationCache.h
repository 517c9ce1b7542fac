#pragma once

#include <map>
#include <set>
#include <string>
#include <string_view>

#include "platform/sprite/Animation.h"

namespace ld {

/// Animations by name.
class AnimationCache {
public:
    static AnimationCache& getInstance();

    void addAnimation(RefPtr<Animation> animation, const std::string& name);
    /// The animation of that name; a missing one is reported once through Log and yields null.
    [[nodiscard]] RefPtr<Animation> getAnimation(std::string_view name);
    [[nodiscard]] bool hasAnimation(std::string_view name) const {
        return m_animations.find(name) != m_animations.end();
    }
    void removeAnimation(const std::string& name);
    /// Discards every animation and forgets reported names.
    void removeAllAnimations();

private:
    AnimationCache() = default;
    // Looked up by any spelling of the name, without making a string of it.
    std::map<std::string, RefPtr<Animation>, std::less<>> m_animations;
    std::set<std::string> m_reported;
};

}  // namespace ld
