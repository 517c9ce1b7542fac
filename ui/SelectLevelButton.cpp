#include "ui/SelectLevelButton.h"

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
