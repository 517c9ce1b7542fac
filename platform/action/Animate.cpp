#include "platform/action/Animate.h"

#include <cmath>

namespace ld {
namespace {
constexpr float kEpsilon = 1e-6f;
}

RefPtr<Animate> Animate::create(const AnimationTimeline& timeline, ShowFrame showFrame,
                                RefPtr<Ref> keep) {
    if (timeline.frameCount <= 0 || timeline.delayPerUnit < 0) {
        return nullptr;
    }
    return RefPtr<Animate>(new Animate(timeline, std::move(showFrame), std::move(keep)));
}

Animate::Animate(const AnimationTimeline& timeline, ShowFrame showFrame, RefPtr<Ref> keep)
    : ActionInterval(timeline.duration()),
      m_timeline(timeline),
      m_showFrame(std::move(showFrame)),
      m_keep(std::move(keep)) {
    if (m_timeline.loops == 0) {
        m_timeline.loops = 1;
    }
}

void Animate::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    m_current = kOriginalFrame;
    m_nextFrame = 0;
    m_executedLoops = 0;
}

void Animate::stop() {
    if (m_timeline.restoreOriginalFrame && m_showFrame && m_current != kOriginalFrame) {
        m_current = kOriginalFrame;
        m_showFrame(kOriginalFrame);
    }
    ActionInterval::stop();
}

void Animate::update(float t) {
    const int n = m_timeline.frameCount;
    float local = 1;
    if (t < 1) {
        float runs = t * static_cast<float>(m_timeline.loops);
        auto loop = static_cast<unsigned>(runs + kEpsilon);
        if (loop > m_executedLoops) {
            m_nextFrame = 0;
            m_executedLoops = loop;
        }
        local = std::fmax(0.0f, runs - static_cast<float>(loop));
    }
    int show = m_current;
    while (m_nextFrame < n &&
           static_cast<float>(m_nextFrame) / static_cast<float>(n) <= local + kEpsilon) {
        show = m_nextFrame++;
    }
    if (show != m_current) {
        m_current = show;
        if (m_showFrame) {
            m_showFrame(show);
        }
    }
}

}  // namespace ld
