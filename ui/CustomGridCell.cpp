#include "ui/CustomGridCell.h"

#include "ui/ImagePath.h"

namespace {
// Drawing order inside the cell: back, icon, count badge, count.
constexpr int kZBack = 0;
constexpr int kZIcon = 1;
constexpr int kZCountBack = 2;
constexpr int kZCount = 3;
constexpr float kBorder = 8;
constexpr float kBadgeHeight = 14;
}  // namespace

ld::RefPtr<CustomGridCell> CustomGridCell::create() {
    ld::RefPtr<CustomGridCell> cell(new CustomGridCell());
    return cell->init() && cell->initCell() ? cell : nullptr;
}

bool CustomGridCell::initCell() {
    ld::RefPtr<ld::Sprite> back = ld::Sprite::create("ui/other/other_11.png");
    if (back) {
        back->setAnchorPoint({0, 0});
        back->setPosition(0, 0);
        addChild(back.get(), kZBack);
        m_cellBack = back.get();
        setContentSize(back->getContentSize());
    }
    ld::RefPtr<ld::Scale9Sprite> countBack =
        ld::Scale9Sprite::create("ui/other/other_23.png", {0, 0, 28, 14}, {10, 0, 10, 0});
    // Inside the card's border, which would cut a badge standing on it.
    ld::Vec2 countAt(getContentSize().width - kBorder, kBorder);
    if (countBack) {
        countBack->setAnchorPoint({1, 0});
        countBack->setPosition(countAt);
        addChild(countBack.get(), kZCountBack);
        m_countBack = countBack.get();
    }
    ld::RefPtr<ld::Label> label = ld::Label::createWithSystemFont("", "Arial", 11);
    if (!label) {
        return false;
    }
    label->setAnchorPoint({1, 0.5f});
    label->setPosition(countAt.x - 5, countAt.y + kBadgeHeight / 2);
    addChild(label.get(), kZCount);
    m_countLab = label.get();
    return true;
}

std::string CustomGridCell::countText(int itemKind, int count) {
    if (itemKind == 10 || itemKind == 11) {
        return count == -1 ? "满级" : "";
    }
    if (itemKind == 1 && count == -1) {
        return "MAX";
    }
    return std::to_string(count);
}

void CustomGridCell::setData(int itemKind, int count) {
    if (m_icon) {
        m_icon->removeFromParent();
        m_icon = nullptr;
    }
    ld::RefPtr<ld::Sprite> icon = ld::Sprite::create(formatPath("item/item_%d.png", itemKind));
    if (icon) {
        icon->setAnchorPoint({0.5f, 0.5f});
        icon->setPosition(getContentSize().width / 2, getContentSize().height / 2);
        addChild(icon.get(), kZIcon);
        m_icon = icon.get();
    }
    m_countLab->setString(countText(itemKind, count));
    if (m_countBack) {
        m_countBack->setPreferredSize({m_countLab->getContentSize().width + 10, kBadgeHeight});
    }
}

void CustomGridCell::setCountBackShow(bool show) {
    if (m_countBack) {
        m_countBack->setVisible(show);
    }
}

void CustomGridCell::setCellBackShow(bool show) {
    if (m_cellBack) {
        m_cellBack->setVisible(show);
    }
}

void CustomGridCell::setCountLabShow(bool show) {
    m_countLab->setVisible(show);
}
