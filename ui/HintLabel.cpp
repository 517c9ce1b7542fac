#include "ui/HintLabel.h"

namespace {
constexpr float kPadX = 14;
constexpr float kPadY = 6;
const std::string kHideKey = "hint.hide";
}  // namespace

ld::RefPtr<HintLabel> HintLabel::create() {
    ld::RefPtr<HintLabel> hint(new HintLabel());
    return hint->initHint() ? hint : nullptr;
}

bool HintLabel::initHint() {
    ld::RefPtr<ld::LayerColor> band = ld::LayerColor::create({30, 20, 16, 210}, 0, 0);
    ld::RefPtr<ld::Label> label = ld::Label::createWithSystemFont("", "Arial", 20);
    if (!band || !label) {
        return false;
    }
    label->setTextColor(ld::Color3B{255, 236, 190});
    addChild(band.get());
    addChild(label.get());
    m_band = band.get();
    m_label = label.get();
    setVisible(false);
    return true;
}

const std::string& HintLabel::getText() const {
    return m_label->getString();
}

void HintLabel::show(const std::string& text, float seconds) {
    m_label->setString(text);
    ld::Size s = m_label->getContentSize();
    m_band->setContentSize({s.width + 2 * kPadX, s.height + 2 * kPadY});
    m_band->setPosition(-s.width / 2 - kPadX, -s.height / 2 - kPadY);
    m_label->setPosition(0, 0);
    setVisible(true);
    unschedule(kHideKey);
    scheduleOnce([this](float) { setVisible(false); }, seconds, kHideKey);
}
