#include "ui/MessageWin1.h"

#include "ui/CustomButton.h"
#include "ui/WindowParts.h"

ld::RefPtr<MessageWin1> MessageWin1::create() {
    ld::RefPtr<MessageWin1> w(new MessageWin1());
    return w->init() ? w : nullptr;
}

bool MessageWin1::init() {
    if (!CloseWindow0::init()) {
        return false;
    }
    setName("MessageWin1");
    setWinSize(320, 260);
    setTilet(64);
    setOpenEffect(kOpenEffectPop);
    ld::Size s = getContentSize();
    m_message = WindowParts::addDialogText(this);
    ld::RefPtr<Button0> ok = Button0::create();
    if (!m_message || !ok) {
        return false;
    }
    ok->setSize(140, 76);
    ok->setAnchorPoint({0.5f, 0});
    ok->setPosition(s.width / 2, 12);
    ok->setTag(kOkTag);
    ok->setName("ok");
    WindowParts::addWord(ok.get(), "确定", 26);
    ok->addTouchEventListener(
        [this](ld::Node* sender, ld::TouchPhase phase) { onBtnEventHandler(sender, phase); });
    addChild(ok.get(), 4);
    return true;
}

void MessageWin1::setData(const std::string& text) {
    m_message->setString(text);
}

void MessageWin1::onBtnEventHandler(ld::Node* sender, ld::TouchPhase phase) {
    WindowParts::playClick();
    if (phase == ld::TouchPhase::Ended && sender && sender->getTag() == kOkTag) {
        dispose();
    }
}
