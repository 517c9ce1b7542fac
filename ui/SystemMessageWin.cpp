#include "ui/SystemMessageWin.h"

#include "data/GameEventData.h"
#include "data/PayHandler.h"
#include "ui/CustomButton.h"
#include "ui/GameEvents.h"
#include "ui/GuideItemPanel.h"
#include "ui/TimerLabel.h"
#include "ui/WindowParts.h"

namespace {

// What each offer grants, as the run scene adds it: shown exactly so.
struct Offer {
    int winId;
    int bullets;
    int firecrackers;
    const char* title;
    const char* text;
};
constexpr Offer kOffers[] = {
    {SystemMessageWin::kSupply, 100, 6, "补给礼包",
     "补给到了！领取100发高级子弹和6个爆竹，继续冲刺吧！"},
    {SystemMessageWin::kPause, 200, 10, "游戏暂停",
     "暂停礼包：200发高级子弹和10个爆竹，领取后继续游戏。"},
    {SystemMessageWin::kRevive, 20, 2, "复活礼包",
     "原地满血复活，5秒无敌，再送20发高级子弹和2个爆竹！"},
};

const Offer* offerFor(int winId) {
    for (const Offer& o : kOffers) {
        if (o.winId == winId) {
            return &o;
        }
    }
    return nullptr;
}

}  // namespace

ld::RefPtr<SystemMessageWin> SystemMessageWin::create() {
    ld::RefPtr<SystemMessageWin> w(new SystemMessageWin());
    return w->init() ? w : nullptr;
}

bool SystemMessageWin::init() {
    if (!GiftBagBaseWin::init()) {
        return false;
    }
    setName("SystemMessageWin");
    setWinSize(320, 310);
    setOpenEffect(kOpenEffectPop);
    layout();
    return true;
}

int SystemMessageWin::bundleFor(int winId) {
    switch (winId) {
        case kSupply:
            return 4;
        case kPause:
            return 15;
        case kRevive:
            return 6;
        default:
            return 0;
    }
}

void SystemMessageWin::onAddedToStage() {
    GiftBagBaseWin::onAddedToStage();
    initData();
}

void SystemMessageWin::clearSlots() {
    stopCountdown();
    for (ld::Node* n : m_slots) {
        n->removeFromParent();
    }
    m_slots.clear();
    m_countdown = nullptr;
}

void SystemMessageWin::keepSlot(ld::Node* node) {
    if (node) {
        m_slots.push_back(node);
    }
}

void SystemMessageWin::addItemPanel(int kind, int count, float x, float y) {
    if (ld::RefPtr<GuideItemPanel> panel = GuideItemPanel::create(kind, count)) {
        panel->setPosition(x, y);
        addChild(panel.get(), 3);
        m_slots.push_back(panel.get());
    }
}

void SystemMessageWin::addYesNo() {
    ld::Size s = getContentSize();
    float y = 35;
    WindowParts::AddedMenu added =
        WindowParts::addMenu(this, {{"commonUI/yesBtnUp.png",
                                     "commonUI/yesBtnDown.png",
                                     {s.width / 2 - 65, y},
                                     "yes",
                                     1,
                                     [this](ld::Node* sender) { callBakcFun(sender); }},
                                    {"commonUI/noBtnUp.png",
                                     "commonUI/noBtnDown.png",
                                     {s.width / 2 + 65, y},
                                     "no",
                                     2,
                                     [this](ld::Node* sender) { callBakcFun2(sender); }}});
    keepSlot(added.menu);
}

void SystemMessageWin::initData() {
    clearSlots();
    const int id = getWinId();
    const Offer* offer = offerFor(id);
    ld::Size s = getContentSize();
    if (m_picture) {
        m_picture->setVisible(id == kRevive);
    }
    if (m_buyItem) {
        m_buyItem->setVisible(id != kRevive && id != kPause);
    }
    setDest(offer ? offer->text : "");
    if (!offer) {
        return;
    }
    // No text picture names these offers; the ribbon carries the words instead.
    if (ld::RefPtr<ld::Label> title = ld::Label::createWithSystemFont(offer->title, "Arial", 18)) {
        // Between the ribbon's two gold lines.
        title->setPosition(s.width / 2, s.height - 35);
        title->setTextColor(ld::Color3B{255, 236, 160});
        addChild(title.get(), 6);
        m_slots.push_back(title.get());
    }
    addItemPanel(1, offer->bullets, 50, 160);
    addItemPanel(2, offer->firecrackers, 150, 160);
    if (id == kSupply) {
        WindowParts::AddedMenu added =
            WindowParts::addMenu(this, {{"ui/langBtn/langBtn_6.png",
                                         "ui/langBtn/langBtn_6.png",
                                         {280, 38},
                                         "close",
                                         2,
                                         [this](ld::Node* sender) { closeBtnEvent(sender); }}});
        keepSlot(added.menu);
        return;
    }
    addYesNo();
    if (id == kPause) {
        if (ld::RefPtr<Button6> giveUp = Button6::create()) {
            giveUp->setSize(96, 34);
            giveUp->setAnchorPoint({0.5f, 0.5f});
            giveUp->setPosition(s.width - 60, 228);
            giveUp->setTag(kGiveUpTag);
            giveUp->setName("give_up");
            WindowParts::addWord(giveUp.get(), "结束本局", 16);
            giveUp->addTouchEventListener([this](ld::Node* sender, ld::TouchPhase phase) {
                if (phase == ld::TouchPhase::Ended) {
                    giveUpBtnEvent(sender);
                }
            });
            addChild(giveUp.get(), 4);
            m_slots.push_back(giveUp.get());
        }
        return;
    }
    if (ld::RefPtr<TimerLabel> countdown = TimerLabel::create(1.0f, -1)) {
        countdown->setComposingType(TimerLabel::ComposingCompact);
        countdown->setTexSize(24);
        countdown->setTexColor({200, 40, 30});
        countdown->setAnchorPoint({0.5f, 0});
        // Clear of the right border with its widest value, "10".
        countdown->setPosition(s.width - 42, 62);
        countdown->setCurrentTime(kCountdownSeconds);
        // The seconds left show from the start, not only from the first tick.
        countdown->formatTime();
        countdown->addEventListener([this] {
            if (!answerOnce()) {
                return;
            }
            GameEventData data{getWinId(), 2};
            postGameEvent(GameEvents::SystemGiftBagWinClock, &data);
        });
        addChild(countdown.get(), 4);
        m_slots.push_back(countdown.get());
        m_countdown = countdown.get();
        if (!hasAnswered()) {
            countdown->start();
        }
    }
}

void SystemMessageWin::stopCountdown() {
    if (m_countdown) {
        m_countdown->stop();
    }
}

void SystemMessageWin::callBakcFun(ld::Node* sender) {
    (void)sender;
    const int bundle = bundleFor(getWinId());
    if (bundle == 0 || !answerOnce()) {
        return;
    }
    stopCountdown();
    WindowParts::playClick();
    // The grant's answer can close this window: nothing of it is touched afterwards.
    PayHandler::getInstange()->Pay(bundle);
}

void SystemMessageWin::callBakcFun2(ld::Node* sender) {
    (void)sender;
    if (!answerOnce()) {
        return;
    }
    stopCountdown();
    WindowParts::playClick();
    GameEventData data{getWinId(), 2};
    postGameEvent(GameEvents::SystemGiftBagWinClock, &data);
}

void SystemMessageWin::giveUpBtnEvent(ld::Node* sender) {
    (void)sender;
    if (getWinId() != kPause || !answerOnce()) {
        return;
    }
    WindowParts::playClick();
    GameEventData data{kPause, 3};
    postGameEvent(GameEvents::SystemGiftBagWinClock, &data);
}
