#pragma once

#include <functional>
#include <string>

#include "platform/render/Label.h"

/// A countdown or count-up in whole seconds. Each tick, every interval seconds, moves the
/// value by exactly one interval; at the target it stops and calls its listener once. The
/// text appears with the first tick.
class TimerLabel : public ld::Node {
public:
    /// 0: "mm:ss" (00:05, 12:34); 1: compact ("9", "1:15", "1:5").
    enum ComposingType : int { ComposingClock = 0, ComposingCompact = 1 };

    /// direction 1 counts up, -1 counts down.
    static ld::RefPtr<TimerLabel> create(float interval, int direction);

    /// Counting up: from 0 to seconds. Counting down: from seconds to 0.
    void setCurrentTime(int seconds);
    void start();
    void stop();
    void setComposingType(ComposingType type) { m_composingType = type; }
    void setTexColor(ld::Color3B color);
    void setTexSize(float size);
    /// Called when the target is reached; replaces the listener before.
    void addEventListener(std::function<void()> callback) { m_listener = std::move(callback); }
    void formatTime();

    /// The value in the composing type's form; the flag is not used.
    [[nodiscard]] std::string tickCountToStr(int seconds, bool flag = false) const;
    /// Two digits: "0%d" up to 9, "%d" above.
    [[nodiscard]] static std::string timeStrAligning(int value);

    [[nodiscard]] int getCurrent() const { return m_current; }
    [[nodiscard]] ld::Label* getText() const { return m_text.get(); }

private:
    TimerLabel() = default;
    bool initTimer(float interval, int direction);
    void tick();

    ld::RefPtr<ld::Label> m_text;
    ComposingType m_composingType = ComposingClock;
    float m_interval = 1;
    int m_start = 0;
    int m_target = 0;
    int m_current = 0;
    int m_direction = 1;
    std::function<void()> m_listener;
};
