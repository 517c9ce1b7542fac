#include "menu/TiLiPanel.h"

#include "data/Role.h"
#include "data/UserData.h"
#include "platform/render/Sprite.h"
#include "ui/GameEvents.h"
#include "ui/GameNavigator.h"
#include "ui/TiLiWin.h"
#include "world/GameSounds.h"

namespace {
constexpr int kRestartSeconds = static_cast<int>(Role::kTiLiIntervalMillis / 1000);
}

ld::RefPtr<TiLiPanel> TiLiPanel::create() {
    ld::RefPtr<TiLiPanel> panel(new TiLiPanel());
    return panel->initPanel() ? panel : nullptr;
}

bool TiLiPanel::initPanel() {
    auto back = Panel0::create();
    auto icon = ld::Sprite::create("ui/icon/00002.png");
    auto bar = ProgressBar0::create("ui/progressBar/proBarBack_1.png", {0, 0, 39, 28},
                                    {15, 0, 9, 0}, "ui/progressBar/proBar_1.png");
    auto frame = ld::Sprite::create("ui/other/other_1.png");
    auto timer = TimerLabel::create(1.0f, -1);
    auto plus = ld::Button::create("ui/btn/btn_2.png");
    // The icon and the countdown's frame only decorate: without them the panel still works.
    if (!init() || !back || !bar || !timer || !plus) {
        return false;
    }
    setName("TiLiPanel");
    setContentSize({kWidth, kHeight});
    back->setAnchorPoint({0, 0});
    back->setSize(kWidth, kHeight);
    addChild(back.get());
    m_back = back.get();

    if (icon) {
        icon->setAnchorPoint({0, 0.5f});
        icon->setPosition(6, kHeight / 2.0f);
        addChild(icon.get());
    }

    bar->setAnchorPoint({0, 0.5f});
    bar->setPosition(48, kHeight / 2.0f);
    addChild(bar.get());
    m_bar = bar.get();

    ld::Node* timerHolder = this;
    timer->setPosition(202, kHeight / 2.0f);
    if (frame) {
        frame->setAnchorPoint({0, 0.5f});
        frame->setPosition(190, kHeight / 2.0f);
        addChild(frame.get());
        timerHolder = frame.get();
        timer->setPosition(12, frame->getContentSize().height / 2);
    }
    timer->addEventListener([this] { onTimeComplete(); });
    timer->setVisible(false);
    timerHolder->addChild(timer.get());
    m_timer = timer.get();

    // Half over the panel's edge, clear of the countdown.
    plus->setPosition(kWidth + plus->getContentSize().width / 2 + 2, kHeight / 2.0f);
    plus->setTag(kTagPlus);
    plus->setName("tili_plus");
    plus->addTouchEventListener([this](ld::Node* s, ld::TouchPhase p) { touchEvent(s, p); });
    addChild(plus.get());
    m_plus = plus.get();

    m_listeners.add(GameEvents::ChangeTiLiCount, GameEvents::kPriorityWindow,
                    [this](GameEventData*) { showStamina(); });
    startDownTime(false);
    return true;
}

void TiLiPanel::startDownTime(bool restart) {
    int seconds = -1;
    if (UserData::getRoleTiLi() < UserData::kMaxTiLi) {
        seconds = restart ? kRestartSeconds : Role::getInstance()->economy().catchUpTiLi();
    }
    runCountdown(seconds);
    showStamina();
}

void TiLiPanel::onTimeComplete() {
    if (Role::getInstance()->economy().gainTiLiPoint()) {
        runCountdown(kRestartSeconds);
    } else {
        runCountdown(-1);
    }
    showStamina();
}

void TiLiPanel::runCountdown(int seconds) {
    // Stopping first starts the new countdown on a whole second from now.
    m_timer->stop();
    m_counting = seconds >= 0;
    if (!m_counting) {
        // Full: no countdown to show.
        m_timer->setVisible(false);
        return;
    }
    m_timer->setCurrentTime(seconds);
    m_timer->formatTime();
    m_timer->setVisible(true);
    m_timer->start();
}

void TiLiPanel::showStamina() {
    m_bar->setProgress(UserData::getRoleTiLi(), UserData::kMaxTiLi);
}

void TiLiPanel::touchEvent(ld::Node* sender, ld::TouchPhase phase) {
    if (phase != ld::TouchPhase::Ended || sender->getTag() != kTagPlus) {
        return;
    }
    GameSounds::getInstance()->playEffectSound("sounds/uiclick.mp3", false);
    GameNavigator::showWin(TiLiWin::kWinId);
}

void TiLiPanel::cleanup() {
    m_listeners.removeAll();
    Node::cleanup();
}
