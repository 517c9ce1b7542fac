#include "world/SkillEffect.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/core/Clock.h"
#include "world/ReducedFlashing.h"
#include "world/RunHooks.h"

namespace {
// Short enough to be kept without the heap: a pick-up schedules it each time.
constexpr const char* kCountdownKey = "skillCount";
constexpr const char* kGrowKey = "skillEffectGrow";

ld::RefPtr<ld::Sprite> pictureOrBlank(const std::string& file) {
    // A missing picture is named in the log; the blank keeps the layout and the timing.
    ld::RefPtr<ld::Sprite> s = ld::Sprite::create(file);
    return s ? s : ld::Sprite::create();
}
}  // namespace

ld::RefPtr<SkillEffect> SkillEffect::create(int kind) {
    ld::RefPtr<SkillEffect> e(new SkillEffect);
    return e->initWithKind(kind) ? e : nullptr;
}

bool SkillEffect::initWithKind(int kind) {
    if (!init()) {
        return false;
    }
    m_kind = kind;
    m_icon = pictureOrBlank("other/skillBuff_" + std::to_string(kind) + ".png");
    m_icon->setAnchorPoint({0, 0});
    m_icon->setPosition(0, 0);
    addChild(m_icon.get());
    m_bar = pictureOrBlank("other/progress.png");
    m_bar->setAnchorPoint({0, 0.5f});
    m_bar->setPosition(25, 13);
    addChild(m_bar.get());
    return true;
}

int64_t SkillEffect::now() {
    // Outside a run (the gallery) the platform clock stands in for the game clock.
    return RunHooks::gameClock ? RunHooks::gameClock() : ld::Clock::nowMillis();
}

void SkillEffect::setSkillEffect(int durationMs) {
    m_duration = durationMs;
    m_endTime = now() + durationMs;
    m_bar->setTextureRect(ld::Rect(0, 0, kBarWidth, kBarHeight));
    schedule([this](float) { countdown(); }, 1.0f / 24, kCountdownKey);
}

void SkillEffect::countdown() {
    // A duration of zero or less has already run out.
    const double left = m_duration > 0 ? static_cast<double>(m_endTime - now()) / m_duration : 0.0;
    // A clock behind the start (never in a run) keeps the bar full rather than past it.
    const int v = std::max(0, static_cast<int>(std::trunc((1.0 - left) * kBarWidth)));
    if (v > kBarWidth - 1) {
        unschedule(kCountdownKey);
        removeFromParent(true);
        return;
    }
    m_bar->setTextureRect(ld::Rect(0, 0, static_cast<float>(kBarWidth - v), kBarHeight));
}

ld::RefPtr<SkillEffectA> SkillEffectA::create() {
    ld::RefPtr<SkillEffectA> e(new SkillEffectA);
    return e->init() ? e : nullptr;
}

bool SkillEffectA::init() {
    if (!ld::Sprite::init()) {
        return false;
    }
    (void)setTexture("skill/roleWuDi.png");
    m_scale = 1.0f;
    m_growth = 0;
    return true;
}

void SkillEffectA::move(int x, int y) {
    m_x = x;
    m_y = y;
    setPosition(static_cast<float>(x), static_cast<float>(y));
}

void SkillEffectA::start() {
    setOpacity(ReducedFlashing::peakOpacity());
    schedule([this](float) { grow(); }, 1.0f / 36, kGrowKey);
}

void SkillEffectA::grow() {
    m_growth = std::fmin(m_growth + 0.1f, 2.0f);
    m_scale += m_growth;
    setScale(m_scale);
    if (m_scale > 7.0f) {
        unschedule(kGrowKey);
        removeFromParent(true);
    }
}
