#include "ui/GetRedPacketWin.h"

#include "data/PayHandler.h"

ld::RefPtr<GetRedPacketWin> GetRedPacketWin::create() {
    ld::RefPtr<GetRedPacketWin> w(new GetRedPacketWin());
    return w->init() ? w : nullptr;
}

bool GetRedPacketWin::init() {
    if (!CloseWindow2::init()) {
        return false;
    }
    setName("GetRedPacketWin");
    setWinSize(300, 335);
    setTilet(39);
    setOpenEffect(kOpenEffectPop);
    ld::Size s = getContentSize();
    WindowParts::addCell(this, 4, 8888, {s.width / 2, 155}, {0.5f, 0});
    WindowParts::addDescription(this, "红包不够用？8888个红包马上到账，想买什么就买什么！",
                                "Helvetica", 14, {270, 100}, {s.width / 2, 150});
    auto handler = [this](ld::Node* sender, ld::TouchPhase phase) {
        onBtnEventHandler(sender, phase);
    };
    WindowParts::addTakeButton(this, {s.width / 2, 20}, handler);
    WindowParts::addPictureButton(this, "ui/btn/btn_5.png", {270, 240}, "close", kCloseTag,
                                  handler);
    return true;
}

void GetRedPacketWin::onBtnEventHandler(ld::Node* sender, ld::TouchPhase phase) {
    WindowParts::playClick();
    if (phase != ld::TouchPhase::Ended || !sender) {
        return;
    }
    const int tag = sender->getTag();
    if ((tag != kTakeTag && tag != kCloseTag) || !m_answer.first()) {
        return;
    }
    ld::RefPtr<GetRedPacketWin> keep(this);
    if (tag == kTakeTag) {
        PayHandler::getInstange()->Pay(3);
    }
    dispose();
}
