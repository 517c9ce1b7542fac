#pragma once

#include <string>
#include <string_view>

#include "platform/render/Sprite.h"
#include "platform/sprite/Animation.h"

/// A frame animation placed in the world by map coordinates: the blast on an enemy swept
/// away by a firecracker, the flash of a screen clear. Placed once; it does not follow the
/// camera afterwards.
class GameEffect : public ld::Sprite {
public:
    /// No picture, hidden, not looping.
    static ld::RefPtr<GameEffect> create();
    bool init() override;

    /// The blast on a cleared enemy ("roleDaoDanEffectA").
    void createRoleGMBlastEffect();
    /// The flash of a screen clear ("wudiEffect").
    void createClearScreenAnimation();

    /// Needs a parent (else nothing happens). Shows and plays; a single play ends with
    /// effectOver.
    void start();
    /// Stops and hides; unless looping, removes itself from its parent.
    void effectOver();
    void end() { effectOver(); }
    /// Places it at the screen point of a map point.
    void move(int mapX, int mapY);

    [[nodiscard]] std::string_view getAnimationName() const { return m_name; }

    /// Set before start to play until removed by its owner.
    bool loop = false;

protected:
    GameEffect() = default;

private:
    void prepare(const char* name, int frameCount, float delay);

    // One of the names in FrameAnimations, which live for the program: no copy to make.
    const char* m_name = "";
    int m_frameCount = 0;
    float m_delay = 0;
    ld::RefPtr<ld::Animation> m_animation;
};
