#include "menu/RedBagPanel.h"

#include "data/UserData.h"
#include "platform/render/Scale9Sprite.h"
#include "platform/render/Sprite.h"
#include "ui/GameEvents.h"
#include "ui/GameNavigator.h"
#include "ui/GetRedPacketWin.h"
#include "world/GameSounds.h"

ld::RefPtr<RedBagPanel> RedBagPanel::create() {
    ld::RefPtr<RedBagPanel> panel(new RedBagPanel());
    return panel->initPanel() ? panel : nullptr;
}

bool RedBagPanel::initPanel() {
    auto back = Panel0::create();
    auto icon = ld::Sprite::create("ui/icon/00001.png");
    auto countBack =
        ld::Scale9Sprite::create("ui/progressBar/proBarBack_1.png", {0, 0, 39, 28}, {15, 0, 9, 0});
    auto count = ld::Label::createWithSystemFont("0", "Arial", 20);
    auto plus = ld::Button::create("ui/btn/btn_2.png");
    // The icon and the count's back only decorate: without them the panel still works.
    if (!init() || !back || !count || !plus) {
        return false;
    }
    setName("RedBagPanel");
    setContentSize({kWidth, kHeight});
    back->setAnchorPoint({0, 0});
    back->setSize(kWidth, kHeight);
    addChild(back.get());

    if (icon) {
        icon->setAnchorPoint({0, 0.5f});
        icon->setPosition(6, kHeight / 2.0f);
        addChild(icon.get());
    }
    count->setAnchorPoint({0.5f, 0.5f});
    count->setPosition(52 + 183 / 2.0f, kHeight / 2.0f);
    if (countBack) {
        countBack->setAnchorPoint({0, 0.5f});
        countBack->setContentSize({183, 28});
        countBack->setPosition(52, kHeight / 2.0f);
        addChild(countBack.get());
        count->setPosition(183 / 2.0f, 14);
        countBack->addChild(count.get());
    } else {
        addChild(count.get());
    }
    m_count = count.get();

    plus->setPosition(kWidth + plus->getContentSize().width / 2 + 2, kHeight / 2.0f);
    plus->setTag(kTagPlus);
    plus->setName("redbag_plus");
    plus->addTouchEventListener([this](ld::Node* s, ld::TouchPhase p) { touchEvent(s, p); });
    addChild(plus.get());
    m_plus = plus.get();

    onRedBagChangeHandler();
    m_listeners.add(GameEvents::ChangeRedBagCount, GameEvents::kPriorityWindow,
                    [this](GameEventData*) { onRedBagChangeHandler(); });
    return true;
}

void RedBagPanel::onRedBagChangeHandler() {
    m_count->setString(std::to_string(UserData::getRedBag()));
}

void RedBagPanel::touchEvent(ld::Node* sender, ld::TouchPhase phase) {
    if (phase != ld::TouchPhase::Ended || sender->getTag() != kTagPlus) {
        return;
    }
    GameSounds::getInstance()->playEffectSound("sounds/uiclick.mp3", false);
    GameNavigator::showWin(GetRedPacketWin::kWinId);
}

void RedBagPanel::cleanup() {
    m_listeners.removeAll();
    Node::cleanup();
}
