#pragma once

#include <string>
#include <vector>

#include "platform/core/Ref.h"
#include "platform/sprite/SpriteFrame.h"

namespace ld {

/// A frame animation: frames shown one after another, each for the same delay, repeated
/// a number of times. Shared and immutable once built; a running animation keeps only its
/// position in it.
class Animation : public Ref {
public:
    /// loops 0 repeats forever. Null frames are left out.
    [[nodiscard]] static RefPtr<Animation> create(const std::vector<RefPtr<SpriteFrame>>& frames,
                                                  float delayPerUnit, unsigned loops = 1);
    /// Frames looked up in the SpriteFrameCache; missing ones are reported there and left out.
    [[nodiscard]] static RefPtr<Animation> createWithFrameNames(
        const std::vector<std::string>& names, float delayPerUnit, unsigned loops = 1);

    [[nodiscard]] const std::vector<RefPtr<SpriteFrame>>& getFrames() const { return m_frames; }
    [[nodiscard]] float getDelayPerUnit() const { return m_delay; }
    [[nodiscard]] unsigned getLoops() const { return m_loops; }
    /// One pass through the frames, in seconds.
    [[nodiscard]] float getDuration() const {
        return m_delay * static_cast<float>(m_frames.size());
    }

private:
    Animation() = default;
    std::vector<RefPtr<SpriteFrame>> m_frames;
    float m_delay = 0;
    unsigned m_loops = 1;
};

}  // namespace ld
