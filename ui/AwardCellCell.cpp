#include "ui/AwardCellCell.h"

#include <algorithm>
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "data/GameData.h"
#include "data/StdRecords.h"
#include "data/UserLoginAward.h"
#include "platform/action/BasicActions.h"
#include "platform/action/Ease.h"
#include "platform/text/Catalog.h"
#include "ui/BitmapNumLabel.h"
#include "ui/CustomGridCell.h"
#include "ui/CustomLoginAwardGiftBagWin.h"
#include "ui/ImagePath.h"
#include "ui/LogInAwardWin.h"
#include "ui/UIManager.h"
#include "ui/WindowButtons.h"

namespace {

// Drawing order inside the cell.
constexpr int kZButton = 0;
constexpr int kZContent = 1;
constexpr int kZShade = 2;
constexpr int kZMark = 3;
constexpr int kZReminder = 4;
// A cell showing its reminder lies above its neighbours.
constexpr int kZCellReminding = 100;

constexpr const char* kReminderKey = "closeAnim";

// The first award large, what else the day gives in a row of small icons under it.
constexpr float kIconY = 110;
constexpr float kIconScale = 0.7f;
constexpr float kAmountY = 50;
// One line each, from the top one down.
constexpr float kExtrasTopY = 38;
constexpr float kExtrasLine = 19;
constexpr float kExtraIconSide = 18;

}  // namespace

ld::RefPtr<AwardCellCell> AwardCellCell::create() {
    ld::RefPtr<AwardCellCell> cell(new AwardCellCell());
    return cell->init() ? cell : nullptr;
}

bool AwardCellCell::init() {
    if (!Node::init()) {
        return false;
    }
    setContentSize({kWidth, kHeight});
    ld::RefPtr<ld::Button> button = ld::Button::create("ui/other/other_13.png");
    if (!button) {
        return false;
    }
    button->setAnchorPoint({0, 0});
    button->setTag(kTagButton);
    button->addTouchEventListener(
        [this](ld::Node* sender, ld::TouchPhase phase) { touchEvent(sender, phase); });
    addChild(button.get(), kZButton);
    m_button = button.get();

    ld::RefPtr<BitmapNumLabel> day = BitmapNumLabel::create();
    ld::RefPtr<BitmapNumLabel> amount = BitmapNumLabel::create();
    ld::RefPtr<CustomGridCell> icon = CustomGridCell::create();
    if (!day || !amount || !icon) {
        return false;
    }
    day->setFontSize(20, 28);
    day->setFontName("yellow");
    day->setAnchorPoint({0, 0.5f});
    addChild(day.get(), kZContent);
    m_dayNumber = day.get();
    for (auto [slot, textId] : {std::pair{&m_dayBefore, 18}, std::pair{&m_dayAfter, 19}}) {
        if (ld::RefPtr<ld::Sprite> text = ld::Sprite::create(langImgPath(textId))) {
            text->setAnchorPoint({0, 0.5f});
            addChild(text.get(), kZContent);
            *slot = text.get();
        }
    }
    amount->setFontSize(16, 28);
    amount->setFontName("yellow");
    amount->setAnchorPoint({0.5f, 0});
    amount->setPosition(kWidth / 2, kAmountY);
    addChild(amount.get(), kZContent);
    m_amount = amount.get();
    icon->setCountBackShow(false);
    icon->setCountLabShow(false);
    icon->setAnchorPoint({0.5f, 0.5f});
    icon->setScale(kIconScale);
    icon->setPosition(kWidth / 2, kIconY);
    addChild(icon.get(), kZContent);
    m_icon = icon.get();

    if (ld::RefPtr<ld::Scale9Sprite> shade = ld::Scale9Sprite::create("ui/other/other_22.png")) {
        shade->setAnchorPoint({0, 0});
        shade->setPreferredSize({kWidth, kHeight});
        addChild(shade.get(), kZShade);
        m_shade = shade.get();
    }
    if (ld::RefPtr<ld::Sprite> mark = ld::Sprite::create(langImgPath(20))) {
        mark->setAnchorPoint({0.5f, 0.5f});
        mark->setPosition(kWidth / 2, kIconY);
        addChild(mark.get(), kZMark);
        m_claimedMark = mark.get();
    }
    m_reminder = ld::Label::createWithSystemFont("", "Arial", 30);
    if (m_reminder) {
        m_reminder->setAnchorPoint({0.5f, 0.5f});
        m_reminder->setPosition(kWidth / 2, kHeight / 2);
        m_reminder->setColor({255, 230, 90});
    }
    showState(0);
    return true;
}

void AwardCellCell::setData(UserLoginAward* award) {
    m_award = award;
    const StdloginAward* row = award ? award->award : nullptr;
    int id = award ? award->getId() : 0;
    m_button->setName("day" + std::to_string(id));

    // "第", the number, "天", centred along the top.
    m_dayNumber->setNumber(id > 0 ? std::to_string(id) : "");
    float beforeW = m_dayBefore ? m_dayBefore->getContentSize().width : 0;
    float numberW = m_dayNumber->getContentSize().width;
    float afterW = m_dayAfter ? m_dayAfter->getContentSize().width : 0;
    float x = (kWidth - beforeW - numberW - afterW) / 2;
    const float y = 150;
    if (m_dayBefore) {
        m_dayBefore->setPosition(x, y);
    }
    m_dayNumber->setPosition(x + beforeW, y);
    if (m_dayAfter) {
        m_dayAfter->setPosition(x + beforeW + numberW, y);
    }

    if (!row) {
        m_amount->setVisible(false);
        m_icon->setVisible(false);
    } else if (row->icon == 12) {
        m_amount->setVisible(false);
        m_icon->setVisible(true);
        m_icon->setData(12, 0);
    } else {
        m_amount->setVisible(true);
        m_amount->setNumber(std::to_string(row->awardCount1));
        m_icon->setVisible(true);
        m_icon->setData(row->icon, row->awardCount1);
    }
    showExtras(row);
    showState(award ? award->progress : 0);
}

void AwardCellCell::showExtras(const StdloginAward* row) {
    if (m_extras) {
        m_extras->removeFromParent(true);
        m_extras = nullptr;
    }
    m_extraTexts.clear();
    m_extraIcons.clear();
    if (!row) {
        return;
    }
    ld::RefPtr<ld::Node> extras = ld::Node::create();
    struct Extra {
        int kind, count;
    };
    std::vector<Extra> shown;
    for (Extra e :
         {Extra{row->awardType2, row->awardCount2}, Extra{row->awardType3, row->awardCount3}}) {
        if (e.kind > 0 && e.count != 0) {
            shown.push_back(e);
        }
    }
    for (size_t i = 0; i < shown.size(); ++i) {
        const float y = kExtrasTopY - kExtrasLine * static_cast<float>(i);
        auto label =
            ld::Label::createWithSystemFont("×" + std::to_string(shown[i].count), "Arial", 13);
        if (!label) {
            continue;
        }
        ld::Sprite* icon = nullptr;
        if (auto picture =
                ld::Sprite::create("item/item_" + std::to_string(shown[i].kind) + ".png")) {
            ld::Size s = picture->getContentSize();
            float side = std::max(s.width, s.height);
            if (side > 0) {
                picture->setScale(kExtraIconSide / side);
            }
            picture->setAnchorPoint({0, 0.5f});
            extras->addChild(picture.get());
            m_extraIcons.push_back(picture.get());
            icon = picture.get();
        }
        const float iconW = icon ? kExtraIconSide + 2 : 0;
        const float x = (kWidth - iconW - label->getContentSize().width) / 2;
        if (icon) {
            icon->setPosition(x, y);
        }
        label->setAnchorPoint({0, 0.5f});
        label->setColor({255, 236, 160});
        label->setPosition(x + iconW, y);
        extras->addChild(label.get());
        m_extraTexts.push_back(label->getString());
    }
    addChild(extras.get(), kZContent);
    m_extras = extras.get();
}

void AwardCellCell::showState(int progress) {
    bool claimable = progress == 1;
    if (m_shade) {
        m_shade->setVisible(!claimable);
    }
    if (m_claimedMark) {
        m_claimedMark->setVisible(progress == 2);
    }
    // A day still locked answers a touch with when it opens; a claimed one is done.
    m_button->setEnabled(progress != 2);
}

void AwardCellCell::touchEvent(ld::Node* sender, ld::TouchPhase phase) {
    (void)sender;
    if (phase == ld::TouchPhase::Began) {
        playUiClick();
        return;
    }
    if (phase != ld::TouchPhase::Ended || !m_award) {
        return;
    }
    int day = m_award->getId();
    if (isGetAward(day)) {
        return;
    }
    if (m_award->progress == 0) {
        showReminder(ld::trFormat("第%d天登录即可领取", day));
        return;
    }
    if (m_award->progress != 1 || !m_award->award) {
        return;
    }
    if (m_award->award->consumeType == 0) {
        if (GameData::pUserLoginAwardMgr && GameData::pUserLoginAwardMgr->claimFreeDay(day)) {
            showState(m_award->progress);
        }
    } else if (m_award->award->consumeType == 2) {
        if (ld::RefPtr<CustomLoginAwardGiftBagWin> gift = CustomLoginAwardGiftBagWin::create()) {
            gift->setData(m_award);
            UIManager::showSecond(gift.get());
        }
    }
}

bool AwardCellCell::isGetAward(int day) {
    UserLoginAwardMgr* mgr = GameData::pUserLoginAwardMgr;
    if (!mgr) {
        return false;
    }
    for (int earlier = 1; earlier < day; ++earlier) {
        UserLoginAward* award = mgr->getUserLoginAwardById(earlier);
        if (award && award->progress == 1) {
            auto* window = dynamic_cast<LogInAwardWin*>(getParent());
            AwardCellCell* cell = window ? window->getCell(earlier) : nullptr;
            (cell ? cell : this)->playAnim(earlier);
            return true;
        }
    }
    return false;
}

void AwardCellCell::playAnim(int day) {
    showReminder(ld::trFormat("第%d天的奖励还未领取", day));
}

void AwardCellCell::showReminder(const std::string& text) {
    if (!m_reminder) {
        return;
    }
    if (m_reminder->getParent()) {
        m_reminder->stopAllActions();
        m_reminder->removeFromParent(false);
    } else {
        m_zBeforeReminder = getLocalZOrder();
    }
    m_reminder->setString(text);
    m_reminder->setScale(0);
    addChild(m_reminder.get(), kZReminder);
    m_reminder->runAction(ld::EaseBackOut::create(ld::ScaleTo::create(0.5f, 0.5f)).get());
    setLocalZOrder(kZCellReminding);
    unschedule(kReminderKey);
    scheduleOnce([this](float dt) { closeAnim(dt); }, 1.5f, kReminderKey);
}

void AwardCellCell::closeAnim(float dt) {
    (void)dt;
    if (!m_reminder || !m_reminder->getParent()) {
        return;
    }
    m_reminder->stopAllActions();
    m_reminder->removeFromParent(false);
    setLocalZOrder(m_zBeforeReminder);
}
