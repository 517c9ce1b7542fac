#include "ui/GiftBagBaseWin.h"

#include "data/GameEventData.h"
#include "ui/GameEvents.h"

bool GiftBagBaseWin::init() {
    if (!CloseWindow1::init()) {
        return false;
    }
    if (ld::RefPtr<ld::Sprite> picture = ld::Sprite::create("ui/other/other_17.png")) {
        // Inside the frame's left edge, left of the items, standing on their line: on the
        // edge it was cut by the frame.
        picture->setAnchorPoint({0, 0});
        picture->setScale(0.5f);
        picture->setPosition(6, 160);
        addChild(picture.get(), 1);
        m_picture = picture.get();
    }
    m_dest = WindowParts::addDescription(this, "", "Helvetica", 14, {270, 100}, {0, 0});
    m_buyItem = WindowParts::addMenu(this, {{"commonUI/buyBtn_Up.png",
                                             "commonUI/buyBtn_Down.png",
                                             {0, 0},
                                             "buy",
                                             1,
                                             [this](ld::Node* sender) { callBakcFun(sender); }}})
                    .items.front();
    return m_dest != nullptr;
}

void GiftBagBaseWin::layout() {
    updateLayout();
    ld::Size s = getContentSize();
    if (m_buyItem) {
        m_buyItem->setPosition(s.width / 2, 35);
    }
    float pictureY = m_picture ? m_picture->getPositionY() : 160;
    m_dest->setPosition(s.width / 2 + 5, pictureY);
}

void GiftBagBaseWin::setDest(const std::string& text) {
    m_dest->setString(text);
}

void GiftBagBaseWin::closeBtnEvent(ld::Node* sender) {
    (void)sender;
    if (!answerOnce()) {
        return;
    }
    WindowParts::playClick();
    // Disposing may destroy this window: what the answer needs is read first.
    GameEventData data{getWinId(), 2};
    dispose();
    postGameEvent(GameEvents::SystemGiftBagWinClock, &data);
}
