#include "ui/StagePropertyCell.h"

#include <string>

#include "data/Role.h"
#include "data/UserData.h"
#include "world/GameSounds.h"

namespace {

// The firecrackers bought today count towards the daily quest.
void countFirecrackers() {
    UserData::saveToDayBuyDaoDanCount(UserData::addCounter(UserData::getToDayBuyDaoDanCount(), 1));
}

}  // namespace

ld::RefPtr<StagePropertyCell> StagePropertyCell::create() {
    ld::RefPtr<StagePropertyCell> cell(new StagePropertyCell());
    return cell->init() && cell->initCell() ? cell : nullptr;
}

bool StagePropertyCell::initCell() {
    ld::RefPtr<ld::Button> button = ld::Button::create("ui/other/other_5.png");
    ld::RefPtr<ld::Label> name = ld::Label::createWithSystemFont("", "Arial", 24);
    ld::RefPtr<ld::Label> price = ld::Label::createWithSystemFont("", "Arial", 24);
    if (!button || !name || !price) {
        return false;
    }
    button->setPressedActionEnabled(true);
    button->setTag(kTagBuy);
    button->setAnchorPoint({0, 0});
    button->setPosition(0, 0);
    button->addTouchEventListener(
        [this](ld::Node* sender, ld::TouchPhase phase) { touchEvent(sender, phase); });
    addChild(button.get());
    m_button = button.get();
    ld::Size size = button->getContentSize();
    setContentSize(size);

    name->setTextColor(ld::Color3B{104, 76, 53});
    name->setPosition(size.width / 2, 160);
    name->setFitWidth(size.width - 12);
    addChild(name.get(), 1);
    m_nameLab = name.get();
    // Beside the red packet printed on the card.
    price->setAnchorPoint({0, 0.5f});
    price->setPosition(48, 40);
    addChild(price.get(), 1);
    m_priceLab = price.get();

    if (ld::RefPtr<ld::Sprite> mark = ld::Sprite::create("ui/other/other_6.png")) {
        mark->setAnchorPoint({0, 0});
        mark->setPosition(size.width - mark->getContentSize().width, 0);
        mark->setVisible(false);
        addChild(mark.get(), 2);
        m_mark = mark.get();
    }
    return true;
}

std::string StagePropertyCell::buttonName(int itemKind) {
    switch (itemKind) {
        case 1:
            return "buy_bullets";
        case 2:
            return "buy_firecrackers";
        case 3:
            return "buy_magnet";
        case 8:
            return "buy_shield";
        case 9:
            return "buy_double";
        default:
            return "buy_item" + std::to_string(itemKind);
    }
}

void StagePropertyCell::setData(const StdProperty* item) {
    m_item = item;
    if (!item) {
        return;
    }
    m_nameLab->setString(item->itemName);
    m_priceLab->setString(std::to_string(item->price));
    m_button->setName(buttonName(item->itemId));
    if (m_grid) {
        m_grid->removeFromParent();
        m_grid = nullptr;
    }
    if (ld::RefPtr<CustomGridCell> grid = CustomGridCell::create()) {
        grid->setAnchorPoint({0.5f, 0});
        grid->setPosition(getContentSize().width / 2, 68);
        grid->setData(item->itemId, item->itemCount);
        grid->setCellBackShow(false);
        grid->setCountBackShow(false);
        // Without its badge the count stands on the card itself.
        if (ld::Label* count = grid->getCountLabel()) {
            count->setTextColor(ld::Color3B{104, 76, 53});
        }
        addChild(grid.get(), 1);
        m_grid = grid.get();
    }
    m_bought = false;
    m_refunded = false;
    m_ownedBefore = Role::getInstance()->ownsItem(item->itemId);
    showBought(m_ownedBefore);
    m_button->setEnabled(!m_ownedBefore);
}

void StagePropertyCell::showBought(bool bought) {
    if (m_mark) {
        m_mark->setVisible(bought);
    }
}

void StagePropertyCell::touchEvent(ld::Node* sender, ld::TouchPhase phase) {
    if (sender->getTag() == kTagBuy && m_presses.pressed(sender, phase)) {
        GameSounds::getInstance()->playEffectSound("sounds/uiclick.mp3", false);
        buy();
    }
}

// A grant and its charge are one commit: a process killed between them keeps both or neither.
void StagePropertyCell::buy() {
    if (!m_item || m_ownedBefore || m_bought) {
        return;
    }
    Role* role = Role::getInstance();
    const StdProperty& it = *m_item;
    if (!role->economy().canPay(it.priceType, it.price)) {
        if (onShort) {
            onShort(it.priceType == 1 ? it.price - UserData::getRedBag() : it.price);
        }
        return;
    }
    UserData::Transaction tx;
    role->buyItem(it.itemId, it.itemCount);
    role->payMoney(it.priceType, it.price);
    if (it.itemId == 2) {
        countFirecrackers();
    }
    if (!tx.commit()) {
        return;
    }
    m_bought = true;
    showBought(true);
    m_button->setEnabled(false);
}

void StagePropertyCell::refund() {
    if (!m_bought || m_refunded || !m_item) {
        return;
    }
    Role::getInstance()->economy().refundMoney(m_item->priceType, m_item->price);
    m_refunded = true;
}
