#pragma once

#include "platform/action/Action.h"

namespace ld {

/// The easing curves, t in [0, 1].
namespace ease {
inline constexpr float kBackOvershoot = 1.70158f;
/// t²((s + 1)t − s): pulls back below 0 before it goes.
[[nodiscard]] float backIn(float t);
/// (t−1)²((s + 1)(t−1) + s) + 1: overshoots past 1 and settles.
[[nodiscard]] float backOut(float t);
/// t^(1/rate).
[[nodiscard]] float easeOut(float t, float rate);
/// 1 − 2^(−10t), and exactly 1 at t = 1.
[[nodiscard]] float exponentialOut(float t);
}  // namespace ease

/// Runs an inner action with its progress bent by a curve.
class ActionEase : public ActionInterval {
public:
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;

protected:
    explicit ActionEase(RefPtr<ActionInterval> inner);
    [[nodiscard]] virtual float curve(float t) const = 0;

    RefPtr<ActionInterval> m_inner;
};

class EaseBackIn : public ActionEase {
public:
    static RefPtr<EaseBackIn> create(RefPtr<ActionInterval> inner);

private:
    using ActionEase::ActionEase;
    [[nodiscard]] float curve(float t) const override { return ease::backIn(t); }
};

class EaseBackOut : public ActionEase {
public:
    static RefPtr<EaseBackOut> create(RefPtr<ActionInterval> inner);

private:
    using ActionEase::ActionEase;
    [[nodiscard]] float curve(float t) const override { return ease::backOut(t); }
};

class EaseOut : public ActionEase {
public:
    static RefPtr<EaseOut> create(RefPtr<ActionInterval> inner, float rate);

private:
    EaseOut(RefPtr<ActionInterval> inner, float rate)
        : ActionEase(std::move(inner)), m_rate(rate) {}
    [[nodiscard]] float curve(float t) const override { return ease::easeOut(t, m_rate); }
    float m_rate;
};

class EaseExponentialOut : public ActionEase {
public:
    static RefPtr<EaseExponentialOut> create(RefPtr<ActionInterval> inner);

private:
    using ActionEase::ActionEase;
    [[nodiscard]] float curve(float t) const override { return ease::exponentialOut(t); }
};

}  // namespace ld
