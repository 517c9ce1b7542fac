#pragma once

#include <functional>

#include "platform/action/Action.h"

namespace ld {

/// How a frame animation runs: how many frames, how long each one shows, how many times
/// the whole run repeats. The frames themselves live with whoever shows them.
struct AnimationTimeline {
    int frameCount = 0;
    float delayPerUnit = 0;  // seconds each frame is shown
    unsigned loops = 1;      // 0 counts as 1; wrap in RepeatForever to loop without end
    bool restoreOriginalFrame = false;

    [[nodiscard]] float duration() const {
        return static_cast<float>(frameCount) * delayPerUnit *
               static_cast<float>(loops ? loops : 1);
    }
};

/// Plays a frame animation by telling a hook which frame to show. The hook runs only when the
/// frame changes (the first frame on the first step). When the timeline asks to restore the
/// original frame, the hook receives kOriginalFrame as the animation ends.
class Animate : public ActionInterval {
public:
    static constexpr int kOriginalFrame = -1;
    using ShowFrame = std::function<void(int frameIndex)>;

    /// Null when the timeline has no frames. `keep` is held for as long as the action lives
    /// (what the hook shows from), so the hook itself can stay small enough to need no heap.
    static RefPtr<Animate> create(const AnimationTimeline& timeline, ShowFrame showFrame,
                                  RefPtr<Ref> keep = nullptr);
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;

private:
    Animate(const AnimationTimeline& timeline, ShowFrame showFrame, RefPtr<Ref> keep);
    AnimationTimeline m_timeline;
    ShowFrame m_showFrame;
    RefPtr<Ref> m_keep;
    int m_current = kOriginalFrame;
    int m_nextFrame = 0;
    unsigned m_executedLoops = 0;
};

}  // namespace ld
