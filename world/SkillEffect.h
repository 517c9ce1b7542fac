#pragma once

#include <cstdint>

#include "platform/render/Sprite.h"
#include "platform/scene/Node.h"

/// A HUD buff icon with a countdown bar that shrinks from full to empty over the buff's
/// duration; at the end the effect removes itself from its parent. Its owner keeps it and
/// attaches it again for the next buff.
class SkillEffect : public ld::Node {
public:
    static constexpr int kBarWidth = 63;
    static constexpr int kBarHeight = 7;

    /// Icon "other/skillBuff_<kind>.png" with the bar "other/progress.png" to its right.
    static ld::RefPtr<SkillEffect> create(int kind);
    bool initWithKind(int kind);

    /// Starts, or starts again, a countdown of durationMs from now.
    void setSkillEffect(int durationMs);

    [[nodiscard]] int getKind() const { return m_kind; }
    [[nodiscard]] ld::Sprite* getIcon() const { return m_icon.get(); }
    [[nodiscard]] ld::Sprite* getBar() const { return m_bar.get(); }

protected:
    SkillEffect() = default;

private:
    void countdown();
    static int64_t now();

    int m_kind = 0;
    int m_duration = 0;
    int64_t m_endTime = 0;
    ld::RefPtr<ld::Sprite> m_icon;
    ld::RefPtr<ld::Sprite> m_bar;
};

/// The shock ring of a screen clear: grows ever faster from its own size until seven
/// times as large, then removes itself.
class SkillEffectA : public ld::Sprite {
public:
    /// Picture "skill/roleWuDi.png"; a missing one is reported and the ring still runs.
    static ld::RefPtr<SkillEffectA> create();
    bool init() override;

    void move(int x, int y);
    void start();

protected:
    SkillEffectA() = default;

private:
    void grow();

    float m_scale = 1.0f;
    float m_growth = 0;
    int m_x = 0;
    int m_y = 0;
};
