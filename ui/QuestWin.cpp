#include "ui/QuestWin.h"

#include "data/GameData.h"
#include "data/StdRecords.h"
#include "data/UserQuest.h"
#include "ui/CustomPanel.h"
#include "ui/CustomProgressBar.h"
#include "ui/ImagePath.h"
#include "ui/MoneyPanel.h"
#include "ui/WindowButtons.h"

namespace {

constexpr int kQuestWidth = 320;
constexpr int kQuestHeight = 320;
// The state marks lie above the rest of the window.
constexpr int kZStateWidget = 10;
// Dark text on the window's light panel.
constexpr ld::Color3B kTextBrown{110, 50, 20};

void addCaption(ld::Node* window, int textId, float x, float y) {
    if (ld::RefPtr<ld::Sprite> s = ld::Sprite::create(langImgPath(textId))) {
        s->setAnchorPoint({0, 0.5f});
        s->setPosition(x, y);
        window->addChild(s.get());
    }
}

}  // namespace

ld::RefPtr<QuestWin> QuestWin::create() {
    ld::RefPtr<QuestWin> w(new QuestWin());
    return w->init() ? w : nullptr;
}

bool QuestWin::init() {
    if (!CloseWindow0::init()) {
        return false;
    }
    setName("QuestWin");
    setWinSize(kQuestWidth, kQuestHeight);
    setTilet(35);
    setOpenEffect(kOpenEffectPop);

    if (ld::RefPtr<Panel4> back = Panel4::create()) {
        back->setAnchorPoint({0, 0});
        back->setSize(290, 180);
        back->move(15, 78);
        addChild(back.get());
    }
    addCaption(this, 37, 30, 236);
    ld::RefPtr<ld::Label> desc = ld::Label::createWithSystemFont("", "Arial", 20);
    if (!desc) {
        return false;
    }
    desc->setAnchorPoint({0, 0.5f});
    desc->setPosition(40, 206);
    desc->setColor(kTextBrown);
    addChild(desc.get());
    m_desc = desc.get();

    addCaption(this, 38, 30, 172);
    if (ld::RefPtr<ProgressBar0> bar =
            ProgressBar0::create("ui/progressBar/proBarBack_2.png", {0, 0, 32, 25}, {12, 0, 8, 0},
                                 "ui/progressBar/proBar_2.png")) {
        bar->setAnchorPoint({0.5f, 0.5f});
        bar->setPosition(kQuestWidth / 2.0f, 140);
        addChild(bar.get());
        m_bar = bar.get();
    }
    addCaption(this, 36, 30, 104);
    if (ld::RefPtr<MoneyPanel> reward = MoneyPanel::create(1, 0)) {
        reward->setPosition(90, 80);
        reward->getPriceLabel()->setColor(kTextBrown);
        addChild(reward.get());
        m_reward = reward.get();
    }

    ld::RefPtr<ld::Button> close = ld::Button::create("ui/langBtn/langBtn_6.png");
    if (close) {
        close->setTag(kTagClose);
        close->setName("close");
        // Inside the frame's corner: hanging over it, its edge was cut by the frame's.
        close->setPosition(kQuestWidth - close->getContentSize().width / 2 - 6,
                           kQuestHeight - close->getContentSize().height / 2 - 6);
        close->addTouchEventListener(
            [this](ld::Node* sender, ld::TouchPhase phase) { onBtnEventHandler(sender, phase); });
        addChild(close.get(), kZStateWidget + 1);
    }
    return true;
}

void QuestWin::onAddedToStage() {
    CloseWindow0::onAddedToStage();
    initData();
}

UserQuest* QuestWin::quest() {
    return GameData::pUserQuestMgr ? GameData::pUserQuestMgr->getTodayQuest() : nullptr;
}

void QuestWin::initData() {
    if (GameData::pUserQuestMgr) {
        GameData::pUserQuestMgr->updateToDayQuest();
    }
    UserQuest* q = quest();
    const StdQuest* row = q ? q->getQuest() : nullptr;
    m_desc->setString(row ? row->desc : "");
    if (m_bar) {
        m_bar->setProgress(row ? q->getProgress() : 0, row ? row->targetCount : 0);
    }
    if (m_reward) {
        m_reward->setVisible(row != nullptr);
        m_reward->setPrice(row ? row->awardCount : 0);
    }
    showStateWidget(row ? q->getState() : 0);
}

ld::Button* QuestWin::getClaimButton() const {
    return static_cast<ld::Button*>(m_marks[1]);
}

void QuestWin::showStateWidget(int state) {
    int kind = state == 3 ? 2 : state == 2 ? 1 : 0;
    ld::RefPtr<ld::Node> widget;
    if (kind == 2) {
        widget = ld::Sprite::create("ui/langBtn/langBtn_9.png");
    } else if (kind == 1) {
        ld::RefPtr<ld::Button> claim = ld::Button::create("ui/langBtn/langBtn_3.png");
        if (claim) {
            claim->setPressedActionEnabled(true);
            claim->setTag(kTagClaim);
            claim->setName("claim");
            claim->addTouchEventListener([this](ld::Node* sender, ld::TouchPhase phase) {
                onBtnEventHandler(sender, phase);
            });
        }
        widget = claim;
    } else {
        widget = ld::Sprite::create("ui/langBtn/langBtn_8.png");
    }
    if (m_marks[kind]) {
        m_marks[kind]->removeFromParent();
        m_marks[kind] = nullptr;
    }
    // The marks of the other kinds stay, hidden: a claim button under the claimed mark must
    // not take touches.
    for (ld::Node* other : m_marks) {
        if (other) {
            other->setVisible(false);
        }
    }
    m_shown = widget.get();
    if (!widget) {
        return;
    }
    widget->setAnchorPoint({0.5f, 0});
    widget->setPosition(kQuestWidth / 2.0f, 12);
    addChild(widget.get(), kZStateWidget);
    m_marks[kind] = widget.get();
}

void QuestWin::onBtnEventHandler(ld::Node* sender, ld::TouchPhase phase) {
    if (phase == ld::TouchPhase::Began) {
        playUiClick();
        return;
    }
    if (phase != ld::TouchPhase::Ended || !sender) {
        return;
    }
    if (sender->getTag() == kTagClose) {
        ld::RefPtr<ld::Node> keep(this);
        closeBtnEvent(sender);
    } else if (sender->getTag() == kTagClaim) {
        claim();
    }
}

void QuestWin::claim() {
    // The day may have turned while the window was open: claim only what is claimable now.
    if (GameData::pUserQuestMgr) {
        GameData::pUserQuestMgr->updateToDayQuest();
    }
    if (UserQuest* q = quest(); q && q->getState() == 2) {
        q->claim();
    }
    initData();
}
