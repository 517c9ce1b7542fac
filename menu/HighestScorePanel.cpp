#include "menu/HighestScorePanel.h"

#include "data/UserData.h"
#include "platform/action/BasicActions.h"
#include "platform/action/Composite.h"
#include "platform/action/Ease.h"
#include "platform/render/Sprite.h"
#include "ui/GameNavigator.h"
#include "ui/LogInAwardWin.h"
#include "ui/OverbalanceBagWin.h"
#include "world/GameSounds.h"

namespace {

void pulseForEver(ld::Node* node) {
    auto grow = ld::EaseBackIn::create(ld::ScaleTo::create(0.5f, 1.2f));
    auto shrink = ld::EaseBackOut::create(ld::ScaleTo::create(0.5f, 1.0f));
    node->runAction(ld::RepeatForever::create(ld::Sequence::create({grow, shrink})).get());
}

}  // namespace

ld::RefPtr<HighestScorePanel> HighestScorePanel::create() {
    ld::RefPtr<HighestScorePanel> panel(new HighestScorePanel());
    return panel->initPanel() ? panel : nullptr;
}

bool HighestScorePanel::initPanel() {
    auto back = Panel1::create();
    auto title = ld::Sprite::create("ui/langImg/00014.png");
    auto score = BitmapNumLabel::create();
    auto bundle = ld::Button::create("ui/langBtn/langBtn_4.png");
    auto login = ld::Button::create("ui/langBtn/langBtn_10.png");
    if (!init() || !back || !score || !bundle || !login) {
        return false;
    }
    setName("HighestScorePanel");
    setContentSize({kWidth, kHeight});
    back->setAnchorPoint({0, 0});
    back->setSize(kWidth, kHeight);
    addChild(back.get());

    if (title) {
        title->setAnchorPoint({0.5f, 1});
        title->setPosition(kWidth / 2.0f, 215);
        addChild(title.get());
    }

    score->setFontSize(20, 26);
    score->setFontName("golden");
    score->setNumber(std::to_string(UserData::getFirstRanking(0)));
    score->setAnchorPoint({0.5f, 0.5f});
    score->setPosition(kWidth / 2.0f, 130);
    addChild(score.get());
    m_score = score.get();

    struct Entry {
        ld::Button* button;
        int tag;
        const char* name;
        float x;
    } entries[] = {{bundle.get(), kTagValueBundle, "value_bundle", kWidth / 4.0f},
                   {login.get(), kTagLoginAward, "login_award", kWidth * 3 / 4.0f}};
    for (const Entry& e : entries) {
        e.button->setTag(e.tag);
        e.button->setName(e.name);
        e.button->setPosition(e.x, 30);
        e.button->addTouchEventListener(
            [this](ld::Node* s, ld::TouchPhase p) { touchEvent(s, p); });
        addChild(e.button);
        pulseForEver(e.button);
    }
    return true;
}

void HighestScorePanel::touchEvent(ld::Node* sender, ld::TouchPhase phase) {
    GameSounds::getInstance()->playEffectSound("sounds/uiclick.mp3", false);
    if (phase != ld::TouchPhase::Ended) {
        return;
    }
    if (sender->getTag() == kTagValueBundle) {
        GameNavigator::showWin(OverbalanceBagWin::kWinId);
    } else if (sender->getTag() == kTagLoginAward) {
        GameNavigator::showWin(LogInAwardWin::kWinId);
    }
}
