#include "world/TextEffect.h"

#include <algorithm>

#include "platform/action/BasicActions.h"
#include "platform/action/Composite.h"
#include "platform/action/Ease.h"
#include "platform/scene/Director.h"
#include "world/GameCamera.h"

namespace {
// Short enough to be kept inside the timer's own string.
constexpr const char* kPopKey = "textPop";
constexpr const char* kRemoveKey = "textRemove";
constexpr float kPopInterval = 1.0f / 38;
constexpr float kPopLimit = 1.5f;
constexpr float kPopStart = 0.1f;
constexpr float kPopStep = 0.05f;

// The largest the pop grows: its last tick passes the limit.
constexpr float peakScale() {
    float scale = kPopStart;
    float growth = 0;
    while (scale <= kPopLimit) {
        growth += kPopStep;
        scale += growth;
    }
    return scale;
}

// Where a point must lie so that a box of size around it, anchored there, stays in [lo, hi].
float clampInto(float at, float size, float anchor, float lo, float hi) {
    float low = lo + size * anchor;
    float high = hi - size * (1 - anchor);
    return low > high ? (lo + hi) / 2 : std::clamp(at, low, high);
}
}  // namespace

ld::RefPtr<TextEffect> TextEffect::create(const std::string& file) {
    ld::RefPtr<TextEffect> e(new TextEffect);
    return e->initWithFile(file) ? e : nullptr;
}

bool TextEffect::initWithFile(const std::string& file) {
    if (!init()) {
        return false;
    }
    // The texture cache names a missing picture in the log.
    (void)setTexture(file);
    m_scale = kPopStart;
    m_growth = 0;
    return true;
}

void TextEffect::play(int x, int y, float) {
    // Kills at the screen's edge would pop half off it: the pop is held inside at its largest.
    const ld::Vec2 origin = ld::Director::getInstance()->getVisibleOrigin();
    const ld::Size visible = ld::Director::getInstance()->getVisibleSize();
    const ld::Size peak{getContentSize().width * peakScale(),
                        getContentSize().height * peakScale()};
    const ld::Vec2 anchor = getAnchorPoint();
    setPosition(clampInto(static_cast<float>(x - 20), peak.width, anchor.x, origin.x,
                          origin.x + visible.width),
                clampInto(static_cast<float>(y + 100), peak.height, anchor.y, origin.y,
                          origin.y + visible.height));
    // Starts small, so the pop does not flash at full size before its first tick.
    setScale(m_scale);
    schedule([this](float) { popTick(); }, kPopInterval, kPopKey);
}

void TextEffect::popTick() {
    m_growth += kPopStep;
    m_scale += m_growth;
    setScale(m_scale);
    if (m_scale > kPopLimit) {
        unschedule(kPopKey);
        scheduleOnce([this](float) { remove(); }, 0.3f, kRemoveKey);
    }
}

void TextEffect::play2() {
    setAnchorPoint({0, 0});
    const float width = ld::Director::getInstance()->getVisibleSize().width;
    setPosition(0, 240);
    auto move = ld::MoveTo::create(0.9f, {width - getContentSize().width, 240});
    runAction(ld::Sequence::create({ld::EaseExponentialOut::create(move),
                                    ld::CallFunc::create([this] { remove(); })})
                  .get());
}

void TextEffect::play3(int x, int y, int tx, int ty) {
    setAnchorPoint({0.5f, 0.5f});
    setPosition(static_cast<float>(x), static_cast<float>(y));
    auto move = ld::MoveTo::create(0.2f, {static_cast<float>(tx), static_cast<float>(ty)});
    runAction(ld::Sequence::create(
                  {ld::EaseOut::create(move, 0.8f), ld::CallFunc::create([this] { remove(); })})
                  .get());
}

void TextEffect::play4(int x, int y, int playerMapX, int playerMapY) {
    setAnchorPoint({0.5f, 0.5f});
    setPosition(static_cast<float>(x), static_cast<float>(y));
    const ld::Vec2 target{
        static_cast<float>(GameCamera::getInstance()->mapToScreenX(playerMapX + 50)),
        static_cast<float>(playerMapY + 20)};
    runAction(ld::Sequence::create({ld::EaseOut::create(ld::MoveTo::create(0.1f, target), 0.8f),
                                    ld::CallFunc::create([this] { remove(); })})
                  .get());
}

void TextEffect::play5(int x, int y) {
    setAnchorPoint({0.5f, 0.5f});
    const float fy = static_cast<float>(y);
    setPosition(static_cast<float>(x), fy);
    runAction(
        ld::Sequence::create({ld::MoveTo::create(0.3f, {400, fy}), ld::DelayTime::create(1.5f),
                              ld::CallFunc::create([this] { remove(); })})
            .get());
}

void TextEffect::play6(int x, int y, float seconds) {
    setPosition(static_cast<float>(x), static_cast<float>(y));
    scheduleOnce([this](float) { remove(); }, seconds, kRemoveKey);
}

void TextEffect::play7() {
    flyAndRemove({-100, 400}, {ld::Director::getInstance()->getVisibleSize().width / 2, 400}, 1.0f,
                 1.5f);
}

void TextEffect::play8() {
    flyAndRemove({-100, 240}, {ld::Director::getInstance()->getVisibleSize().width / 2, 240}, 1.0f,
                 1.5f);
}

void TextEffect::flyAndRemove(ld::Vec2 from, ld::Vec2 to, float seconds, float linger) {
    setAnchorPoint({0.5f, 0.5f});
    setPosition(from);
    runAction(ld::Sequence::create({ld::EaseExponentialOut::create(ld::MoveTo::create(seconds, to)),
                                    ld::DelayTime::create(linger),
                                    ld::CallFunc::create([this] { remove(); })})
                  .get());
}

void TextEffect::remove() {
    removeFromParent(true);
}
