#include "ui/SelectLevelPromptWin.h"

#include <string>

#include "data/GameData.h"
#include "data/GameEventData.h"
#include "data/StdProviders.h"
#include "platform/core/Log.h"
#include "platform/text/Catalog.h"
#include "platform/widgets/Menu.h"
#include "ui/CustomPanel.h"
#include "ui/GameEvents.h"
#include "ui/GameNavigator.h"
#include "ui/ImagePath.h"
#include "ui/SelectLevelWin.h"
#include "ui/UIBaseLayer.h"
#include "ui/UIManager.h"
#include "ui/WindowKeyFocus.h"
#include "world/GameSounds.h"

namespace {
constexpr int kSize = 320;
}

ld::RefPtr<SelectLevelPromptWin> SelectLevelPromptWin::create() {
    ld::RefPtr<SelectLevelPromptWin> w(new SelectLevelPromptWin());
    return w->init() ? w : nullptr;
}

bool SelectLevelPromptWin::init() {
    if (!CloseWindow0::init()) {
        return false;
    }
    setName("SelectLevelPromptWin");
    setWinSize(kSize, kSize);
    setTilet(61);
    setOpenEffect(kOpenEffectPop);

    if (ld::RefPtr<Panel4> panel = Panel4::create()) {
        panel->setAnchorPoint({0, 0});
        panel->setSize(290, 180);
        panel->move(15, 78);
        addChild(panel.get());
    }
    ld::RefPtr<ld::Label> title = ld::Label::createWithSystemFont("", "Arial", 26);
    ld::RefPtr<ld::Label> desc = ld::Label::createWithSystemFont(
        "", "Arial", 20, {290, 100}, ld::TextHAlignment::Center, ld::TextVAlignment::Center);
    ld::RefPtr<MoneyPanel> money = MoneyPanel::create(1, 0);
    if (!title || !desc || !money) {
        return false;
    }
    title->setTextColor(ld::Color3B{104, 56, 24});
    title->setPosition(kSize / 2.0f, 236);
    desc->setTextColor(ld::Color3B{92, 64, 44});
    desc->setPosition(kSize / 2.0f, 168);
    addChild(title.get());
    addChild(desc.get());
    m_titleLab = title.get();
    m_descLab = desc.get();
    if (ld::RefPtr<ld::Sprite> reward = ld::Sprite::create(langImgPath(36))) {
        reward->setAnchorPoint({1, 0.5f});
        reward->setPosition(150, 102);
        addChild(reward.get());
    }
    money->setPosition(156, 86);
    if (ld::Label* price = money->getPriceLabel()) {
        price->setTextColor(ld::Color3B{170, 40, 30});
    }
    addChild(money.get());
    m_money = money.get();

    auto handler = [this](ld::Node* sender) { onBtnEventHandler1(sender); };
    ld::RefPtr<ld::MenuItemImage> start = ld::MenuItemImage::create(
        "commonUI/continueGameUp.png", "commonUI/continueGameDown.png", handler);
    ld::RefPtr<ld::MenuItemImage> closeItem =
        ld::MenuItemImage::create("ui/langBtn/langBtn_6.png", "ui/langBtn/langBtn_6.png", handler);
    ld::RefPtr<ld::Menu> menu = ld::Menu::create();
    if (!start || !closeItem || !menu) {
        return false;
    }
    start->setTag(kTagStart);
    start->setName("start");
    start->setPosition(kSize / 2.0f, 42);
    closeItem->setTag(kTagClose);
    closeItem->setName("close");
    // Inside the frame's border, whole.
    closeItem->setPosition(kSize - 30.0f, kSize - 30.0f);
    menu->addChild(start.get());
    menu->addChild(closeItem.get());
    menu->setPosition(0, 0);
    addChild(menu.get(), 2);

    ld::RefPtr<WindowKeyFocus> focus = WindowKeyFocus::create();
    if (!focus) {
        return false;
    }
    ld::MenuItem* startItem = start.get();
    ld::MenuItem* closing = closeItem.get();
    focus->add(startItem, [startItem] { startItem->activate(); });
    focus->add(closing, [closing] { closing->activate(); });
    focus->focus(startItem);
    focus->onKey = [closing](std::string_view key) {
        if (key == "escape") {
            closing->activate();
        }
    };
    addChild(focus.get(), 3);
    m_focus = focus.get();
    return true;
}

void SelectLevelPromptWin::setData(int levelId) {
    m_levelId = levelId;
    m_titleLab->setFormat("第%d关", levelId);
    const StdLevel* level = GameData::pStdLevelProvider
                                ? GameData::pStdLevelProvider->getStdLevelById(levelId)
                                : nullptr;
    if (!level) {
        ld::Log::error("level prompt: config/level.plist has no row for level " +
                       std::to_string(levelId));
        m_descLab->setString("");
        m_money->setPrice(0);
        return;
    }
    m_descLab->setString(level->desc);
    m_money->setPrice(level->awardCount);
}

void SelectLevelPromptWin::onBtnEventHandler1(ld::Node* sender) {
    GameSounds::getInstance()->playEffectSound("sounds/uiclick.mp3", false);
    if (m_done) {
        return;
    }
    ld::RefPtr<SelectLevelPromptWin> keep(this);
    int tag = sender->getTag();
    if (tag != kTagStart && tag != kTagClose) {
        return;
    }
    m_done = true;
    if (tag == kTagStart) {
        GameNavigator::closeWin(SelectLevelWin::kWinId);
        postGameEvent(GameEvents::SelectLevelComplete);
    }
    close();
}

void SelectLevelPromptWin::close() {
    if (getParent() && getParent() == UIManager::secondLayer) {
        UIManager::closeSecondWin(this);
    } else {
        dispose();
    }
}
