#include "ui/OverbalanceBagWin.h"

#include "data/PayHandler.h"
#include "data/UserData.h"

ld::RefPtr<OverbalanceBagWin> OverbalanceBagWin::create() {
    ld::RefPtr<OverbalanceBagWin> w(new OverbalanceBagWin());
    return w->init() ? w : nullptr;
}

bool OverbalanceBagWin::init() {
    if (!CloseWindow2::init()) {
        return false;
    }
    setName("OverbalanceBagWin");
    setWinSize(300, 335);
    setTilet(65);
    setOpenEffect(kOpenEffectPop);
    // What bundles 1 and 2 grant; the ingot picture stands for the red packets.
    WindowParts::addCell(this, 6, 888, {20, 150});
    WindowParts::addCell(this, 1, 100, {110, 150});
    WindowParts::addCell(this, 2, 5, {200, 150});
    auto handler = [this](ld::Node* sender, ld::TouchPhase phase) {
        onBtnEventHandler(sender, phase);
    };
    WindowParts::addDescription(this, "超值礼包：888个红包、100发高级子弹和5个爆竹，一次全拿走！",
                                "Helvetica", 14, {270, 100}, {150, 142});
    WindowParts::addTakeButton(this, {150, 10}, handler);
    // Where the assorted bundle has its close: further right, it clears the third cell.
    WindowParts::addPictureButton(this, "ui/btn/btn_5.png", {270, 250}, "close", kCloseTag,
                                  handler);
    return true;
}

void OverbalanceBagWin::onBtnEventHandler(ld::Node* sender, ld::TouchPhase phase) {
    if (phase != ld::TouchPhase::Ended || !sender) {
        return;
    }
    const int tag = sender->getTag();
    if ((tag != kTakeTag && tag != kCloseTag) || !m_answer.first()) {
        return;
    }
    WindowParts::playClick();
    ld::RefPtr<OverbalanceBagWin> keep(this);
    if (tag == kTakeTag) {
        PayHandler::getInstange()->Pay(UserData::getOverbalanceBagGetCount() == 0 ? 1 : 2);
    }
    dispose();
}
