#include "ui/MessageWin1.h"

#include "ui/CustomButton.h"
#include "ui/CustomPanel.h"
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
    if (ld::RefPtr<Panel4> back = Panel4::create()) {
        back->setSize(290, 110);
        back->setPosition(s.width / 2, 148);
        addChild(back.get(), 1);
    }
    ld::RefPtr<ld::Label> message = ld::Label::createWithSystemFont(
        "", "Helvetica", 16, {270, 100}, ld::TextHAlignment::Center, ld::TextVAlignment::Center);
    ld::RefPtr<Button0> ok = Button0::create();
    if (!message || !ok) {
        return false;
    }
    message->setTextColor(WindowParts::kTextColor);
    message->setPosition(s.width / 2, 148);
    addChild(message.get(), 2);
    m_message = message.get();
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
