#include "ui/CustomLoginAwardGiftBagWin.h"

#include "data/GameData.h"
#include "data/GameEventData.h"
#include "data/PayHandler.h"
#include "data/StdRecords.h"
#include "data/UserLoginAward.h"
#include "platform/event/EventDispatcher.h"
#include "platform/scene/Director.h"
#include "ui/CustomButton.h"
#include "ui/CustomGridCell.h"
#include "ui/GameEvents.h"
#include "ui/WindowButtons.h"

namespace {

constexpr int kWidth = 300;
constexpr int kHeight = 335;
constexpr float kAwardX[3] = {55, 145, 235};

}  // namespace

ld::RefPtr<CustomLoginAwardGiftBagWin> CustomLoginAwardGiftBagWin::create() {
    ld::RefPtr<CustomLoginAwardGiftBagWin> w(new CustomLoginAwardGiftBagWin());
    return w->init() ? w : nullptr;
}

CustomLoginAwardGiftBagWin::~CustomLoginAwardGiftBagWin() {
    stopListening();
}

bool CustomLoginAwardGiftBagWin::init() {
    if (!CloseWindow2::init()) {
        return false;
    }
    setName("CustomLoginAwardGiftBagWin");
    setWinSize(kWidth, kHeight);
    setTilet(21);
    setOpenEffect(kOpenEffectPop);

    ld::RefPtr<ld::Label> desc = ld::Label::createWithSystemFont("", "Helvetica", 14);
    if (!desc) {
        return false;
    }
    desc->setDimensions(270, 100);
    desc->setColor({110, 50, 20});  // dark text on the light frame
    desc->setAnchorPoint({0.5f, 1});
    desc->setPosition(150, 150);
    addChild(desc.get());
    m_desc = desc.get();

    for (int i = 0; i < 3; ++i) {
        ld::RefPtr<CustomGridCell> cell = CustomGridCell::create();
        if (!cell) {
            return false;
        }
        cell->setAnchorPoint({0.5f, 0});
        cell->setPosition(kAwardX[i], 158);
        cell->setVisible(false);
        addChild(cell.get());
        m_awards[i] = cell.get();
    }

    ld::RefPtr<Button4> take = Button4::create();
    if (!take) {
        return false;
    }
    setUpTextButton(
        *take, 155, 62, 69, kTagTake, "take",
        [this](ld::Node* sender, ld::TouchPhase phase) { onBtnEventHandler(sender, phase); });
    take->setPosition((kWidth - 155) / 2.0f, 20);
    addChild(take.get());

    if (ld::RefPtr<ld::Button> close = ld::Button::create("ui/btn/btn_5.png")) {
        close->setName("close");
        close->setPosition(kWidth - close->getContentSize().width / 2 - 6, kHeight - 48);
        close->addTouchEventListener(clickThenOnEnd([this](ld::Node* sender) {
            ld::RefPtr<ld::Node> keep(this);
            closeBtnEvent(sender);
        }));
        addChild(close.get());
    }

    m_listener =
        ld::EventListenerCustom::create(GameEvents::PayCallBackEvent, [this](ld::EventCustom& e) {
            auto* data = static_cast<GameEventData*>(e.getUserData());
            if (data) {
                payCallBackHandler(data->id);
            }
        });
    ld::Director::getInstance()->getEventDispatcher()->addEventListenerWithFixedPriority(
        m_listener.get(), GameEvents::kPriorityWindow);
    return true;
}

void CustomLoginAwardGiftBagWin::stopListening() {
    if (m_listener) {
        ld::Director::getInstance()->getEventDispatcher()->removeEventListener(m_listener.get());
        m_listener = nullptr;
    }
}

void CustomLoginAwardGiftBagWin::onRemovedFromStage() {
    CloseWindow2::onRemovedFromStage();
    stopListening();
}

void CustomLoginAwardGiftBagWin::setData(UserLoginAward* day) {
    m_day = day;
    const StdloginAward* row = day ? day->award : nullptr;
    m_desc->setString(row ? row->desc : "");
    const int kinds[3] = {row ? row->awardType1 : 0, row ? row->awardType2 : 0,
                          row ? row->awardType3 : 0};
    const int counts[3] = {row ? row->awardCount1 : 0, row ? row->awardCount2 : 0,
                           row ? row->awardCount3 : 0};
    for (int i = 0; i < 3; ++i) {
        // Kind 0 means the day has no such award.
        m_awards[i]->setVisible(kinds[i] > 0);
        if (kinds[i] > 0) {
            m_awards[i]->setData(kinds[i], counts[i]);
        }
    }
}

void CustomLoginAwardGiftBagWin::onBtnEventHandler(ld::Node* sender, ld::TouchPhase phase) {
    if (phase == ld::TouchPhase::Began) {
        playUiClick();
        return;
    }
    if (phase != ld::TouchPhase::Ended || !sender || sender->getTag() != kTagTake || !m_day) {
        return;
    }
    int bundle = UserLoginAwardMgr::bundleForDay(m_day->getId());
    if (bundle == 0) {
        return;
    }
    ld::RefPtr<ld::Node> keep(this);
    m_askedBundle = bundle;
    PayHandler::getInstange()->Pay(bundle);
}

void CustomLoginAwardGiftBagWin::payCallBackHandler(int bundleId) {
    // Every window hears every grant; another window's grant is not this one's to finish.
    if (m_askedBundle == 0 || bundleId != m_askedBundle) {
        return;
    }
    m_askedBundle = 0;
    stopListening();
    if (m_day && GameData::pUserLoginAwardMgr) {
        GameData::pUserLoginAwardMgr->claimBundleDay(m_day->getId(), bundleId);
    }
    ld::RefPtr<ld::Node> keep(this);
    closeBtnEvent(nullptr);
}
