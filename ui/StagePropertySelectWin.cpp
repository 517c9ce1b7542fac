#include "ui/StagePropertySelectWin.h"

#include <cstdint>
#include <string>

#include "data/GameData.h"
#include "data/GameEventData.h"
#include "data/Role.h"
#include "data/StdProviders.h"
#include "data/UserData.h"
#include "platform/core/Log.h"
#include "platform/event/EventDispatcher.h"
#include "platform/scene/Director.h"
#include "platform/scene/Layer.h"
#include "platform/text/Catalog.h"
#include "platform/widgets/Button.h"
#include "ui/GameEvents.h"
#include "ui/GameNavigator.h"
#include "ui/GetRedPacketWin.h"
#include "ui/HintLabel.h"
#include "ui/ImagePath.h"
#include "ui/PayWin.h"
#include "ui/SceneChange.h"
#include "ui/SelectLevelWin.h"
#include "ui/StagePropertyCell.h"
#include "ui/TiLiWin.h"
#include "ui/UIBaseLayer.h"
#include "ui/UIManager.h"
#include "ui/WindowKeyFocus.h"
#include "world/GameSounds.h"

namespace {

// Three cards 150 wide, 160 apart: 470, and the buttons placed as in a 445-wide window.
constexpr int kPanelWidth = 470;
constexpr float kInset = (470 - 445) / 2.0f;
constexpr uint8_t kBackdropAlpha = 170;
constexpr int kZBackdrop = -100;
constexpr int kPanelHeight = 400;

void play(const char* file) {
    GameSounds::getInstance()->playEffectSound(file, false);
}

}  // namespace

ld::RefPtr<StagePropertySelectWin> StagePropertySelectWin::create() {
    ld::RefPtr<StagePropertySelectWin> w(new StagePropertySelectWin());
    return w->init() ? w : nullptr;
}

ld::RefPtr<Button3> StagePropertySelectWin::makeButton(int tag, int textId, const char* name) {
    ld::RefPtr<Button3> b = Button3::create();
    if (!b) {
        return nullptr;
    }
    b->setSize(185, 76);
    b->setTitleIcon(textId, -1);
    b->setTag(tag);
    b->getButton()->setName(name);
    b->getButton()->setPressedActionEnabled(true);
    b->addTouchEventListener(
        [this](ld::Node* sender, ld::TouchPhase phase) { touchEvent(sender, phase); });
    return b;
}

bool StagePropertySelectWin::init() {
    if (!CustomWindow::init()) {
        return false;
    }
    setName("StagePropertySelectWin");
    setWinSize(kPanelWidth, kPanelHeight);
    setOpenEffect(kOpenEffectPop);
    // The window has no frame: a shade of its own keeps the screen's words below (the
    // results' title, the menu's) from showing through around its title and cards.
    if (ld::RefPtr<ld::LayerColor> backdrop =
            ld::LayerColor::create({0, 0, 0, kBackdropAlpha}, kPanelWidth, kPanelHeight)) {
        backdrop->setName("backdrop");
        addChild(backdrop.get(), kZBackdrop);
    }

    for (int side = 0; side < 2; ++side) {
        if (ld::RefPtr<ld::Sprite> line = ld::Sprite::create("ui/other/other_7.png")) {
            line->setFlippedX(side == 0);
            line->setPosition(kPanelWidth / 2.0f + (side == 0 ? -95.0f : 95.0f), 300);
            addChild(line.get());
        }
    }
    if (ld::RefPtr<ld::Sprite> title = ld::Sprite::create(langImgPath(15))) {
        title->setPosition(kPanelWidth / 2.0f, 356);
        addChild(title.get());
    }

    ld::RefPtr<HintLabel> hint = HintLabel::create();
    if (!hint) {
        return false;
    }
    for (int i = 0; i < kCellCount; ++i) {
        const StdProperty* item = GameData::pStdPropertyProvider
                                      ? GameData::pStdPropertyProvider->getStdPropertyById(i + 1)
                                      : nullptr;
        if (!item) {
            ld::Log::error("item selection: config/property.plist has no item " +
                           std::to_string(i + 1));
            continue;
        }
        ld::RefPtr<StagePropertyCell> cell = StagePropertyCell::create();
        if (!cell) {
            continue;
        }
        cell->setData(item);
        cell->setPosition(160.0f * i, 105);
        HintLabel* hintLabel = hint.get();
        cell->onShort = [this, hintLabel](int missing) {
            hintLabel->show(ld::trFormat("红包不足，还差%d个", missing));
            openSecond(GetRedPacketWin::kWinId);
        };
        addChild(cell.get());
        m_cells[i] = cell.get();
    }

    ld::RefPtr<Button3> startButton = makeButton(kTagStart, 17, "start");
    ld::RefPtr<Button3> takeAllButton = makeButton(kTagTakeAll, 16, "take_all");
    ld::RefPtr<ld::Button> backButton = ld::Button::create("ui/langBtn/langBtn_6.png");
    ld::RefPtr<WindowKeyFocus> focus = WindowKeyFocus::create();
    if (!startButton || !takeAllButton || !backButton || !focus) {
        return false;
    }
    startButton->setPosition(28 + kInset, 14);
    takeAllButton->setPosition(232 + kInset, 14);
    addChild(startButton.get());
    addChild(takeAllButton.get());
    backButton->setPressedActionEnabled(true);
    backButton->setTag(kTagBack);
    backButton->setName("back");
    backButton->setAnchorPoint({0, 0});
    backButton->setPosition(395 + kInset, 330);
    backButton->addTouchEventListener(
        [this](ld::Node* sender, ld::TouchPhase phase) { touchEvent(sender, phase); });
    addChild(backButton.get());

    hint->setPosition(kPanelWidth / 2.0f, 200);
    addChild(hint.get(), 4);
    m_hint = hint.get();

    for (StagePropertyCell* cell : m_cells) {
        if (cell) {
            focus->add(cell, [cell] { cell->buy(); });
        }
    }
    focus->add(startButton.get(), [this] { start(); });
    focus->add(takeAllButton.get(), [this] { takeAll(); });
    focus->add(backButton.get(), [this] { back(); });
    focus->focus(startButton.get());
    focus->onKey = [this](std::string_view key) {
        if (key == "escape") {
            back();
        }
    };
    addChild(focus.get(), 3);
    m_focus = focus.get();
    return true;
}

StagePropertyCell* StagePropertySelectWin::getCell(int i) const {
    return i >= 0 && i < kCellCount ? m_cells[i] : nullptr;
}

void StagePropertySelectWin::onAddedToStage() {
    CustomWindow::onAddedToStage();
    if (m_payListener) {
        return;
    }
    m_payListener = ld::Director::getInstance()->getEventDispatcher()->addCustomEventListener(
        GameEvents::PayCallBackEvent,
        [this](ld::EventCustom& e) {
            if (auto* data = static_cast<GameEventData*>(e.getUserData())) {
                payCallBackHandler(data->id);
            }
        },
        GameEvents::kPriorityWindow);
}

void StagePropertySelectWin::onRemovedFromStage() {
    if (m_payListener) {
        ld::Director::getInstance()->getEventDispatcher()->removeEventListener(m_payListener);
        m_payListener = nullptr;
    }
    CustomWindow::onRemovedFromStage();
}

void StagePropertySelectWin::touchEvent(ld::Node* sender, ld::TouchPhase phase) {
    if (!m_presses.pressed(sender, phase)) {
        return;
    }
    switch (sender->getTag()) {
        case kTagStart:
            start();
            return;
        case kTagTakeAll:
            takeAll();
            return;
        case kTagBack:
            back();
            return;
        default:
            return;
    }
}

bool StagePropertySelectWin::canStartRun() const {
    if (!SceneChange::replaceScene) {
        ld::Log::error("item selection: no loading scene to start a run with; nothing spent");
        return false;
    }
    return true;
}

void StagePropertySelectWin::runRequested() {
    m_leaving = true;
    SceneChange::request(SceneChange::kRun, SceneChange::kMainMenu);
}

void StagePropertySelectWin::start() {
    if (m_leaving || !canStartRun()) {
        return;
    }
    Role* role = Role::getInstance();
    if (!role->useTiLi(kRunStamina)) {
        openSecond(TiLiWin::kWinId);
        return;
    }
    if (role->getRoleId() == 3) {
        role->setRole3Resurgence();
    }
    play("sounds/uiclick.mp3");
    runRequested();
}

// The stamina is checked when the confirmation opens and spent only when the bundle is
// granted: closing the confirmation costs nothing.
void StagePropertySelectWin::takeAll() {
    if (m_leaving || (m_confirm && m_confirm->getParent()) || !canStartRun()) {
        return;
    }
    if (UserData::getRoleTiLi() < kRunStamina) {
        openSecond(TiLiWin::kWinId);
        return;
    }
    ld::RefPtr<CustomWindow> confirm;
    if (makeBundleConfirm) {
        confirm = makeBundleConfirm(kTakeAllBundle);
    } else if (ld::RefPtr<PayWin> pay = PayWin::create()) {
        pay->setData(kTakeAllBundle);
        confirm = pay;
    }
    if (confirm && UIManager::showSecond(confirm.get())) {
        play("sounds/2/01006.mp3");
        m_confirm = confirm;
        m_askedBundle = true;
    }
}

void StagePropertySelectWin::payCallBackHandler(int bundleId) {
    if (bundleId != kTakeAllBundle || !m_askedBundle || m_leaving) {
        return;
    }
    m_askedBundle = false;
    ld::RefPtr<StagePropertySelectWin> keep(this);
    Role* role = Role::getInstance();
    // The bundle is the player's whatever becomes of the run, so it is given first.
    for (StagePropertyCell* cell : m_cells) {
        const StdProperty* item = cell ? cell->getItem() : nullptr;
        if (!item) {
            continue;
        }
        switch (item->itemId) {
            case 1:
                UserData::saveToDayBuyAdvancedBulletCount(
                    UserData::addCounter(UserData::getToDayBuyAdvancedBulletCount(), 1));
                break;
            case 9:
                UserData::saveToDayBuyRedBagDoubleCount(
                    UserData::addCounter(UserData::getToDayBuyRedBagDoubleCount(), 1));
                break;
            case 2:
                UserData::saveToDayBuyDaoDanCount(
                    UserData::addCounter(UserData::getToDayBuyDaoDanCount(), 1));
                break;
            default:
                break;
        }
        role->buyItem(item->itemId, item->itemCount);
        // The bundle holds what the card sold: its price is not paid twice.
        cell->refund();
    }
    if (!role->useTiLi(kRunStamina)) {
        openSecond(TiLiWin::kWinId);
        return;
    }
    if (role->getRoleId() == 3) {
        role->setRole3Resurgence();
    }
    m_leaving = true;
    dispose();
    SceneChange::request(SceneChange::kRun, SceneChange::kMainMenu);
}

void StagePropertySelectWin::back() {
    if (m_leaving) {
        return;
    }
    play("sounds/uiclick.mp3");
    m_leaving = true;
    ld::RefPtr<StagePropertySelectWin> keep(this);
    dispose();
    if (!UIManager::normalLayer || !UIManager::normalLayer->getChildByTag(SelectLevelWin::kWinId)) {
        GameNavigator::showWin(SelectLevelWin::kWinId);
    }
}

void StagePropertySelectWin::openSecond(int winId) {
    if (UIManager::secondLayer && UIManager::secondLayer->getChildByTag(winId)) {
        return;
    }
    if (ld::RefPtr<CustomWindow> w = GameNavigator::createWin(winId)) {
        UIManager::showSecond(w.get());
    }
}
