#include "ui/GuideGiftBagWin.h"

#include "data/GameEventData.h"
#include "ui/CustomPanel.h"
#include "ui/GameEvents.h"
#include "ui/GuideItemPanel.h"
#include "ui/WindowParts.h"

namespace {

struct GiftItem {
    int kind;
    int count;
};

struct Gift {
    int type;
    const char* text;
    std::vector<GiftItem> items;
};

const std::vector<Gift>& gifts() {
    static const std::vector<Gift> table = {
        {1, "获取护盾礼包，5秒内将处于无敌状态，可抵抗场景上所有的障碍与怪物。", {{8, 1}}},
        {2, "怪物太多？获取物品礼包对怪物进行疯狂的攻击吧！", {{1, 100}}},
        {3, "怪物越来越多了，赶紧领取加强物品礼包，让物品威力更加强吧！", {{1, 5}}},
        {4,
         "感觉火力威力不够吗？赶紧使用爆竹吧。爆竹可对全屏怪物与障碍直接造成毁灭性的攻击。",
         {{2, 1}}},
        {5,
         "    引导结束，成为高富帅，带白富美回家吧！    "
         "恭喜你完成新手引导教程，获取新手礼包奖励，包含2个爆竹，30个加强物品",
         {{1, 30}, {2, 2}}},
    };
    return table;
}

}  // namespace

ld::RefPtr<GuideGiftBagWin> GuideGiftBagWin::create() {
    ld::RefPtr<GuideGiftBagWin> w(new GuideGiftBagWin());
    return w->init() ? w : nullptr;
}

bool GuideGiftBagWin::init() {
    if (!CloseWindow0::init()) {
        return false;
    }
    setName("GuideGiftBagWin");
    setWinSize(300, 270);
    setOpenEffect(kOpenEffectNone);
    ld::Size s = getContentSize();
    // Below the frame's red band.
    m_text = WindowParts::addDescription(this, "", "Arial", 16, {280, 150}, {s.width / 2, 216});
    // The gifts' texts are paragraphs with indents.
    m_text->setHorizontalAlignment(ld::TextHAlignment::Left);
    if (ld::RefPtr<ld::Sprite> present = ld::Sprite::create("other/present.png")) {
        present->setScale(kPresentScale);
        addChild(present.get(), 1);
        m_present = present.get();
    }
    WindowParts::addMenu(this, {{"commonUI/continueGameUp.png",
                                 "commonUI/continueGameDown.png.png",
                                 {s.width / 2, 38},
                                 "continue",
                                 ld::Node::kInvalidTag,
                                 [this](ld::Node* sender) { eventHandler(sender); }}});
    return m_text != nullptr;
}

void GuideGiftBagWin::clearGift() {
    for (ld::Node* n : m_panels) {
        n->removeFromParent();
    }
    m_panels.clear();
    if (m_caption) {
        m_caption->removeFromParent();
        m_caption = nullptr;
    }
    m_text->setString("");
}

void GuideGiftBagWin::setGiftType(int type) {
    clearGift();
    m_giftType = type;
    m_armed = true;
    for (const Gift& gift : gifts()) {
        if (gift.type != type) {
            continue;
        }
        m_text->setString(gift.text);
        // The present and the items on one row above the button, centred together; the
        // newcomer gift's long text leaves the row less room.
        const float rowY = gift.items.size() > 1 ? 86 : 100;
        const float panelWidth = 93;
        const float presentWidth =
            m_present ? m_present->getContentSize().width * kPresentScale : 0;
        const float rowWidth =
            presentWidth + 10 + static_cast<float>(gift.items.size()) * (panelWidth + 6) - 6;
        float x = (getContentSize().width - rowWidth) / 2;
        if (m_present) {
            m_present->setPosition(x + presentWidth / 2, rowY);
        }
        x += presentWidth + 10;
        for (const GiftItem& item : gift.items) {
            if (ld::RefPtr<GuideItemPanel> panel = GuideItemPanel::create(item.kind, item.count)) {
                panel->setPosition(x, rowY - 20);
                addChild(panel.get(), 3);
                m_panels.push_back(panel.get());
            }
            x += panelWidth + 6;
        }
        if (type == kNewcomerGift) {
            addNewcomerCaption();
        }
    }
}

// The body has no room left for it: it goes on a light plate in the red band, where a title
// would be.
void GuideGiftBagWin::addNewcomerCaption() {
    ld::RefPtr<Panel4> plate = Panel4::create();
    ld::RefPtr<ld::Sprite> caption = ld::Sprite::create("other/buyText.png");
    if (!plate || !caption) {
        return;
    }
    ld::Size s = getContentSize();
    plate->setSize(184, 32);
    plate->setPosition(s.width / 2, s.height - 24);
    caption->setScale(0.9f);
    caption->setPosition(92, 16);
    plate->addChild(caption.get());
    addChild(plate.get(), 4);
    m_caption = plate.get();
}

void GuideGiftBagWin::eventHandler(ld::Node* sender) {
    (void)sender;
    getBtnEventHandler();
}

void GuideGiftBagWin::getBtnEventHandler() {
    if (!m_armed) {
        return;
    }
    m_armed = false;
    WindowParts::playClick();
    GameEventData data{m_giftType, 0};
    // Taking the window off may destroy it when nobody keeps it: nothing of it is used after.
    closeWin();
    postGameEvent(GameEvents::GuideGiftWin, &data);
}

void GuideGiftBagWin::closeWin() {
    removeFromParent(false);
}
