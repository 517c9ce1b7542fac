#include "ui/TimerLabel.h"

namespace {
const char* const kTickKey = "TimerLabel.tick";
}

ld::RefPtr<TimerLabel> TimerLabel::create(float interval, int direction) {
    ld::RefPtr<TimerLabel> label(new TimerLabel());
    return label->initTimer(interval, direction) ? label : nullptr;
}

bool TimerLabel::initTimer(float interval, int direction) {
    if (!init()) {
        return false;
    }
    m_text = ld::Label::createWithSystemFont("", "Arial", 18);
    if (!m_text) {
        return false;
    }
    m_text->setAnchorPoint({0, 0.5f});
    m_text->setPosition(0, 0);
    addChild(m_text.get());
    m_interval = interval;
    m_direction = direction;
    return true;
}

void TimerLabel::setCurrentTime(int seconds) {
    if (m_direction == 1) {
        m_current = m_start = 0;
        m_target = seconds;
    } else {
        m_current = m_start = seconds;
        m_target = 0;
    }
}

void TimerLabel::start() {
    schedule([this](float) { tick(); }, m_interval, kTickKey);
}

void TimerLabel::stop() {
    unschedule(kTickKey);
}

void TimerLabel::setTexColor(ld::Color3B color) {
    m_text->setTextColor(color);
}

void TimerLabel::setTexSize(float size) {
    m_text->setSystemFontSize(size);
}

void TimerLabel::tick() {
    m_current = static_cast<int>(static_cast<float>(m_direction) * m_interval +
                                 static_cast<float>(m_current));
    bool reached =
        (m_direction == -1 && m_current <= m_target) || (m_direction == 1 && m_current >= m_target);
    if (reached) {
        m_current = m_target;
        stop();
        // A copy: the listener may replace itself or close the window holding this label.
        if (std::function<void()> listener = m_listener) {
            listener();
        }
    }
    formatTime();
}

void TimerLabel::formatTime() {
    m_text->setString(tickCountToStr(m_current));
}

std::string TimerLabel::timeStrAligning(int value) {
    return value <= 9 ? "0" + std::to_string(value) : std::to_string(value);
}

std::string TimerLabel::tickCountToStr(int seconds, bool flag) const {
    (void)flag;
    int minutes = seconds / 60;
    switch (m_composingType) {
        case ComposingClock:
            return timeStrAligning(minutes) + ":" + timeStrAligning(seconds % 60);
        case ComposingCompact:
            if (seconds < 60) {
                return std::to_string(seconds);
            }
            return std::to_string(minutes) + ":" + std::to_string(seconds % 60);
    }
    return {};
}
