#include "ui/TiLiWin.h"

#include "data/PayHandler.h"
#include "data/UserData.h"
#include "platform/event/EventDispatcher.h"
#include "platform/scene/Director.h"
#include "ui/GameEvents.h"
#include "ui/WindowParts.h"

ld::RefPtr<TiLiWin> TiLiWin::create() {
    ld::RefPtr<TiLiWin> w(new TiLiWin());
    return w->init() ? w : nullptr;
}

TiLiWin::~TiLiWin() {
    stopListening();
}

bool TiLiWin::init() {
    if (!CloseWindow0::init()) {
        return false;
    }
    setName("TiLiWin");
    setWinSize(320, 320);
    setTilet(31);
    setOpenEffect(kOpenEffectPop);
    ld::Size s = getContentSize();
    m_full = ld::Sprite::create("ui/langImg/00067.png");
    ld::RefPtr<Button6> buy = Button6::create();
    if (!m_full || !buy) {
        return false;
    }
    m_full->setPosition(s.width / 2, 50);
    buy->setSize(110, 48);
    buy->setTitleIcon(69, -1);
    buy->setAnchorPoint({0.5f, 0.5f});
    buy->setPosition(s.width / 2, 50);
    buy->setTag(kBuyTag);
    buy->setName("buy");
    buy->addTouchEventListener(
        [this](ld::Node* sender, ld::TouchPhase phase) { onBtnEventHandler(sender, phase); });
    addChild(buy.get(), 4);
    m_buy = buy;
    WindowParts::addDescription(this, "体力不够了？一键把体力补满到50点，马上出发回家过年！",
                                "Helvetica", 14, {285, 100}, {s.width / 2, 250});
    if (ld::RefPtr<ld::Sprite> bowl = ld::Sprite::create("ui/langImg/00034.jpg")) {
        bowl->setPosition(s.width / 2, 150);
        addChild(bowl.get(), 1);
    }
    WindowParts::addMenu(this, {{"ui/langBtn/langBtn_6.png",
                                 "ui/langBtn/langBtn_6.png",
                                 {280, 30},
                                 "close",
                                 ld::Node::kInvalidTag,
                                 [this](ld::Node* sender) { closeBtnEvent(sender); }}});
    return true;
}

void TiLiWin::onAddedToStage() {
    CloseWindow0::onAddedToStage();
    // Nothing to buy: the window says the stamina is full instead of offering a dead button.
    if (UserData::getRoleTiLi() >= UserData::kMaxTiLi) {
        showFull();
    }
    if (m_fillListener && m_fillListener->isRegistered()) {
        return;
    }
    m_fillListener = ld::EventListenerCustom::create(
        GameEvents::TiLiFillEvent, [this](ld::EventCustom&) { onTiLiFillEventHandler(); });
    ld::Director::getInstance()->getEventDispatcher()->addEventListenerWithFixedPriority(
        m_fillListener.get(), GameEvents::kPriorityTiLiWin);
}

void TiLiWin::onRemovedFromStage() {
    stopListening();
    CloseWindow0::onRemovedFromStage();
}

void TiLiWin::stopListening() {
    if (m_fillListener) {
        ld::Director::getInstance()->getEventDispatcher()->removeEventListener(
            m_fillListener.get());
        m_fillListener = nullptr;
    }
}

void TiLiWin::onBtnEventHandler(ld::Node* sender, ld::TouchPhase phase) {
    WindowParts::playClick();
    if (phase != ld::TouchPhase::Ended || !sender || sender->getTag() != kBuyTag) {
        return;
    }
    if (UserData::getRoleTiLi() <= 49) {
        PayHandler::getInstange()->Pay(5);
    }
}

void TiLiWin::onTiLiFillEventHandler() {
    showFull();
}

void TiLiWin::showFull() {
    if (isFull()) {
        return;
    }
    // The button goes for good: a second touch on it cannot buy again.
    m_buy->removeFromParent();
    addChild(m_full.get(), static_cast<int>(getChildrenCount()));
}

void TiLiWin::closeBtnEvent(ld::Node* sender) {
    WindowParts::playClick();
    CloseWindow0::closeBtnEvent(sender);
}
