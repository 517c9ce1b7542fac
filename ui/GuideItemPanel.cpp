#include "ui/GuideItemPanel.h"

#include "platform/render/Sprite.h"
#include "ui/ImagePath.h"

ld::RefPtr<GuideItemPanel> GuideItemPanel::create(int itemKind, int count) {
    ld::RefPtr<GuideItemPanel> panel(new GuideItemPanel());
    return panel->init() && panel->initPanel(itemKind, count) ? panel : nullptr;
}

bool GuideItemPanel::initPanel(int itemKind, int count) {
    ld::Vec2 iconAt(0, 0);
    float iconWidth = 0;
    if (ld::RefPtr<ld::Sprite> icon =
            ld::Sprite::create(formatPath("item/item_%d.png", itemKind))) {
        icon->setAnchorPoint({0, 0});
        icon->setPosition(iconAt);
        icon->setScale(0.8f);
        addChild(icon.get(), 1);
        // The tag's place uses the picture's own width, not the scaled one.
        iconWidth = icon->getContentSize().width;
    }
    ld::RefPtr<ld::Scale9Sprite> tag =
        ld::Scale9Sprite::create("ui/other/other_18.png", {0, 0, 19, 20}, {8, 0, 4, 0});
    if (!tag) {
        tag = ld::Scale9Sprite::create();
    }
    tag->setAnchorPoint({0, 0});
    tag->setPosition(iconAt.x + iconWidth - 10, iconAt.y + 5);
    tag->setPreferredSize({count >= 1000 ? 75.0f : 55.0f, 21});
    addChild(tag.get(), 0);
    m_tag = tag.get();
    ld::RefPtr<ld::Label> label = ld::Label::createWithSystemFont(
        count == -1 ? "MAX" : "x" + std::to_string(count), "Arial", 18);
    if (!label) {
        return false;
    }
    label->setAnchorPoint({1, 0.5f});
    ld::Size tagSize = tag->getContentSize();
    label->setPosition(tagSize.width - 5, tagSize.height / 2);
    tag->addChild(label.get());
    m_countLab = label.get();
    return true;
}
