#pragma once

#include "menu/OwnedListeners.h"
#include "platform/widgets/Button.h"
#include "ui/CustomPanel.h"
#include "ui/CustomProgressBar.h"
#include "ui/TimerLabel.h"

/// The menu's stamina: the bar out of 50, the countdown to the next point and the "+" that
/// opens the stamina offer. It holds the refill rule: a point every five minutes, also while
/// the game is closed, credited whenever the menu is entered or comes back to the front.
class TiLiPanel : public ld::Node {
public:
    static constexpr int kWidth = 260;
    static constexpr int kHeight = 56;
    static constexpr int kTagPlus = 1;

    static ld::RefPtr<TiLiPanel> create();

    /// restart: a new interval of 300 s. Otherwise the intervals since the refill clock are
    /// credited and the countdown goes on with what is left of the current one.
    void startDownTime(bool restart);
    /// The countdown reached 0.
    void onTimeComplete();

    [[nodiscard]] ProgressBar0* getBar() const { return m_bar; }
    [[nodiscard]] TimerLabel* getTimer() const { return m_timer; }
    [[nodiscard]] ld::Button* getPlusButton() const { return m_plus; }
    /// Whether the countdown is ticking.
    [[nodiscard]] bool isCounting() const { return m_counting; }

    void cleanup() override;

private:
    TiLiPanel() = default;
    bool initPanel();
    void showStamina();
    void runCountdown(int seconds);
    void touchEvent(ld::Node* sender, ld::TouchPhase phase);

    Panel0* m_back = nullptr;  // children of this node
    ProgressBar0* m_bar = nullptr;
    TimerLabel* m_timer = nullptr;
    ld::Button* m_plus = nullptr;
    bool m_counting = false;
    OwnedListeners m_listeners;
};
