#include "platform/action/Ease.h"

#include <cmath>

namespace ld {

float ease::backIn(float t) {
    const float s = kBackOvershoot;
    return t * t * ((s + 1) * t - s);
}

float ease::backOut(float t) {
    const float s = kBackOvershoot;
    t -= 1;
    return t * t * ((s + 1) * t + s) + 1;
}

float ease::easeOut(float t, float rate) {
    return rate > 0 ? std::pow(t, 1.0f / rate) : t;
}

float ease::exponentialOut(float t) {
    return t >= 1 ? 1.0f : 1.0f - std::pow(2.0f, -10.0f * t);
}

ActionEase::ActionEase(RefPtr<ActionInterval> inner)
    : ActionInterval(inner->getDuration()), m_inner(std::move(inner)) {}

void ActionEase::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    m_inner->startWithTarget(target);
}

void ActionEase::stop() {
    m_inner->stop();
    ActionInterval::stop();
}

void ActionEase::update(float t) {
    m_inner->update(curve(t));
}

RefPtr<EaseBackIn> EaseBackIn::create(RefPtr<ActionInterval> inner) {
    return inner ? RefPtr<EaseBackIn>(new EaseBackIn(std::move(inner))) : nullptr;
}

RefPtr<EaseBackOut> EaseBackOut::create(RefPtr<ActionInterval> inner) {
    return inner ? RefPtr<EaseBackOut>(new EaseBackOut(std::move(inner))) : nullptr;
}

RefPtr<EaseOut> EaseOut::create(RefPtr<ActionInterval> inner, float rate) {
    return inner ? RefPtr<EaseOut>(new EaseOut(std::move(inner), rate)) : nullptr;
}

RefPtr<EaseExponentialOut> EaseExponentialOut::create(RefPtr<ActionInterval> inner) {
    return inner ? RefPtr<EaseExponentialOut>(new EaseExponentialOut(std::move(inner))) : nullptr;
}

}  // namespace ld
