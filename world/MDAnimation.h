#pragma once

#include <string>
#include <string_view>

#include "platform/action/Animate.h"
#include "platform/render/Sprite.h"
#include "platform/sprite/Animation.h"

/// A frame animation of the world, named after its atlas frames ("<name>_1.png", ...).
struct FrameAnimation {
    const char* name;
    int frameCount;
    float delay;  // seconds per frame
};

/// The effects' own animations; the others are named by whoever plays them.
namespace FrameAnimations {
inline constexpr FrameAnimation attackExplode{"attackExplode", 5, 1.0f / 18};
inline constexpr FrameAnimation bombEffect{"bombEffect", 5, 1.0f / 18};
inline constexpr FrameAnimation roleDaoDanEffectA{"roleDaoDanEffectA", 6, 1.0f / 16};
inline constexpr FrameAnimation wudiEffect{"wudiEffect", 6, 1.0f / 16};
}  // namespace FrameAnimations

/// The animation called name: the cached one when there is one, else built from the frames
/// "<name>_1.png" … "<name>_<frameCount>.png" (missing frames are reported and left out)
/// and cached when cache is set. An animation without a single frame is never cached, so
/// that it is built again once its atlas is loaded.
[[nodiscard]] ld::RefPtr<ld::Animation> frameAnimation(std::string_view name, int frameCount,
                                                       float delay, bool cache);
/// Shows the animation's frames on the sprite, once; null when it has no frames.
[[nodiscard]] ld::RefPtr<ld::Animate> animateFrames(ld::Sprite* sprite,
                                                    const ld::RefPtr<ld::Animation>& animation);

/// A named frame animation on its own sprite, hidden until played. A looping one plays
/// until stopped or removed; a single play removes itself at its end.
class MDAnimation : public ld::Sprite {
public:
    /// cache ≠ 0 shares the animation through the engine's cache under its name.
    static ld::RefPtr<MDAnimation> create(const std::string& name, int frameCount, float delay,
                                          bool loop, int cache);
    virtual bool initMDAnimation(const std::string& name, int frameCount, float delay, bool loop,
                                 int cache);

    /// Needs a parent: without one, or without frames, an "MDAnimation error" box names
    /// the animation and the sprite shows without animation.
    void play();
    /// Stops, hides and removes itself from its parent.
    void over();
    /// Stops and hides; stays attached.
    void stop();
    void move(int x, int y);

    [[nodiscard]] const std::string& getAnimationName() const { return m_name; }
    [[nodiscard]] ld::Animation* getAnimation() const { return m_animation.get(); }

protected:
    MDAnimation() = default;

private:
    std::string m_name;
    ld::RefPtr<ld::Animation> m_animation;
    bool m_loop = false;
    bool m_cache = false;
    int m_frameCount = 0;
    float m_delay = 0;
};
