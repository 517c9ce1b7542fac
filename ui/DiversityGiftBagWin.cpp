#include "ui/DiversityGiftBagWin.h"

#include "data/GameEventData.h"
#include "data/PayHandler.h"
#include "data/UserData.h"
#include "ui/CustomGridCell.h"
#include "ui/GameEvents.h"

ld::RefPtr<DiversityGiftBagWin> DiversityGiftBagWin::create() {
    ld::RefPtr<DiversityGiftBagWin> w(new DiversityGiftBagWin());
    return w->init() ? w : nullptr;
}

bool DiversityGiftBagWin::init() {
    if (!CloseWindow2::init()) {
        return false;
    }
    setName("DiversityGiftBagWin");
    setWinSize(300, 335);
    setTilet(41);
    setOpenEffect(kOpenEffectPop);
    m_dest = WindowParts::addDescription(this, "", "Helvetica", 14, {270, 100}, {150, 142});
    WindowParts::addTakeButton(this, {150, 10}, [this](ld::Node* sender, ld::TouchPhase phase) {
        onBtnEventHandler(sender, phase);
    });
    WindowParts::addPictureButton(this, "ui/btn/btn_5.png", {270, 250}, "close", kCloseTag,
                                  [this](ld::Node* sender, ld::TouchPhase phase) {
                                      if (phase == ld::TouchPhase::Ended) {
                                          closeBtnEvent1(sender);
                                      }
                                  });
    fill();
    return m_dest != nullptr;
}

void DiversityGiftBagWin::initData(int variant) {
    m_variant = variant;
    fill();
}

void DiversityGiftBagWin::fill() {
    for (ld::Node* cell : m_cells) {
        cell->removeFromParent();
    }
    m_cells.clear();
    auto cell = [this](int kind, int count, float x) {
        if (CustomGridCell* c = WindowParts::addCell(this, kind, count, {x, 150})) {
            m_cells.push_back(c);
        }
    };
    if (bundleId() == 7) {
        cell(2, 10, 60);
        cell(1, 200, 150);
        m_dest->setString("过关奖励：10个爆竹和200发高级子弹，带上它们挑战下一关！");
        return;
    }
    cell(10, -1, 20);
    cell(11, -1, 110);
    cell(1, -1, 200);
    m_dest->setString("豪华礼包：解锁白富美和高富帅，全部角色升到满级，高级子弹无限发射！");
}

void DiversityGiftBagWin::onBtnEventHandler(ld::Node* sender, ld::TouchPhase phase) {
    if (phase != ld::TouchPhase::Ended || !sender || sender->getTag() != kTakeTag ||
        !m_answer.first()) {
        return;
    }
    WindowParts::playClick();
    ld::RefPtr<DiversityGiftBagWin> keep(this);
    PayHandler::getInstange()->Pay(bundleId());
    dispose();
}

void DiversityGiftBagWin::closeBtnEvent1(ld::Node* sender) {
    (void)sender;
    if (!m_answer.first()) {
        return;
    }
    WindowParts::playClick();
    const bool openLoginAwards = m_variant == 2 && UserData::getLoginAwardComplete();
    // Closed before the login awards open, so that closing this one does not lift their dim
    // layer and touch block.
    dispose();
    if (openLoginAwards) {
        postGameEvent(GameEvents::OpenLoginAwardWin);
    }
}
