#include "ui/MoneyPanel.h"

#include "ui/ImagePath.h"

ld::RefPtr<MoneyPanel> MoneyPanel::create(int currencyKind, int second) {
    (void)second;
    ld::RefPtr<MoneyPanel> panel(new MoneyPanel());
    return panel->init() && panel->initPanel(currencyKind) ? panel : nullptr;
}

bool MoneyPanel::initPanel(int currencyKind) {
    ld::Vec2 iconAt(0, 0);
    float iconWidth = 0;
    if (ld::RefPtr<ld::Sprite> icon =
            ld::Sprite::create(formatPath("moneyIcon/moneyIcon_%d.png", currencyKind))) {
        icon->setAnchorPoint({0, 0});
        icon->setPosition(iconAt);
        addChild(icon.get());
        iconWidth = icon->getContentSize().width;
    }
    ld::RefPtr<ld::Label> price = ld::Label::createWithSystemFont("", "Arial", 20);
    if (!price) {
        return false;
    }
    price->setAnchorPoint({0, 0});
    price->setPosition(iconAt.x + iconWidth + 3, iconAt.y + 15);
    addChild(price.get());
    m_price = price.get();
    return true;
}

void MoneyPanel::setPrice(int amount) {
    m_price->setString("x" + std::to_string(amount));
}
