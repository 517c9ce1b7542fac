#include "ui/SelectLevelButton.h"

#include <algorithm>

#include "ui/ImagePath.h"
#include "ui/SelectLevelWin.h"

ld::RefPtr<SelectLevelButton> SelectLevelButton::create(int style, int levelId) {
    ld::RefPtr<SelectLevelButton> b(new SelectLevelButton());
    return b->init(style, levelId) ? b : nullptr;
}

std::string SelectLevelButton::imagePath(int style) {
    return formatPath("ui/selectLevel/selectLevelBtn_%d.png", style);
}

bool SelectLevelButton::init(int style, int levelId) {
    if (!CustomButton::init(imagePath(style), ld::Rect())) {
        return false;
    }
    if (levelId == SelectLevelWin::finishedLevels() + 1) {
        if (ld::RefPtr<ld::Sprite> marker = ld::Sprite::create("ui/other/other_29.png")) {
            marker->setAnchorPoint({0.5f, 0});
            marker->setPosition(22, 25);
            addChild(marker.get(), 2);
            m_marker = marker.get();
        }
    }
    return true;
}

void SelectLevelButton::setTitleIcon(int number, int second) {
    (void)second;
    if (number < 0) {
        return;
    }
    if (m_number) {
        m_number->removeFromParent();
        m_number = nullptr;
    }
    ld::RefPtr<BitmapNumLabel> label = BitmapNumLabel::create();
    if (!label) {
        return;
    }
    label->setFontSize(26, 26);
    label->setFontName("golden");
    label->setNumber(std::to_string(number));
    label->setAnchorPoint({0.5f, 0.5f});
    ld::Size s = getContentSize();
    label->setPosition(s.width / 2, s.height / 2);
    addChild(label.get(), 1);
    m_number = label.get();
    if (m_marker) {
        m_marker->setLocalZOrder(2);
    }
}

void SelectLevelButton::setStars(int grade) {
    if (m_stars) {
        m_stars->removeFromParent();
        m_stars = nullptr;
    }
    grade = std::clamp(grade, 0, 3);
    if (grade == 0) {
        return;
    }
    std::string text;
    for (int i = 0; i < grade; ++i) {
        text += "★";
    }
    ld::RefPtr<ld::Label> stars = ld::Label::createWithSystemFont(text, "Arial", 18);
    ld::RefPtr<ld::Label> shadow = ld::Label::createWithSystemFont(text, "Arial", 18);
    if (!stars || !shadow) {
        return;
    }
    // A dark copy underneath keeps the gold readable on the sand and the snow.
    shadow->setTextColor(ld::Color3B{90, 40, 10});
    shadow->setAnchorPoint({0, 0});
    shadow->setPosition(1.5f, -1.5f);
    stars->addChild(shadow.get(), -1);
    stars->setTextColor(ld::Color3B{255, 196, 30});
    stars->setAnchorPoint({0.5f, 1});
    stars->setPosition(getContentSize().width / 2, 4);
    addChild(stars.get(), 1);
    m_stars = stars.get();
}
