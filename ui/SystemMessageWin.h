#pragma once

#include <vector>

#include "ui/GiftBagBaseWin.h"

class CustomButton;
class TimerLabel;

/// The three in-run offers, told apart by their window id: 6 supply, 7 pause, 8 revive
/// (with a 10-second countdown). Each shows exactly what accepting it grants. It answers
/// once through "GameEvent_SystemGiftBagWinClock": accepting grants its bundle (whose grant
/// posts {id, 1}); declining, closing or the countdown running out posts {id, 2}; the pause
/// window's give-up posts {7, 3}. The run scene closes it.
class SystemMessageWin : public GiftBagBaseWin {
public:
    static constexpr int kSupply = 6;
    static constexpr int kPause = 7;
    static constexpr int kRevive = 8;
    /// The pause window's give-up button.
    static constexpr int kGiveUpTag = 3;
    static constexpr int kCountdownSeconds = 10;

    static ld::RefPtr<SystemMessageWin> create();
    bool init() override;

    /// Fills the window for its id (what an earlier fill left is removed first).
    void onAddedToStage() override;
    void initData();
    /// Accept: grants bundle 4 (window 6), 15 (window 7) or 6 (window 8).
    void callBakcFun(ld::Node* sender) override;
    /// Decline: {id, 2}.
    void callBakcFun2(ld::Node* sender);
    /// The pause window's give-up: {7, 3}, the run ends.
    void giveUpBtnEvent(ld::Node* sender);

    /// The bundle a window id grants when accepted; 0 for an id that is not an offer.
    [[nodiscard]] static int bundleFor(int winId);

    [[nodiscard]] TimerLabel* getCountdown() const { return m_countdown; }

private:
    SystemMessageWin() = default;
    void clearSlots();
    void keepSlot(ld::Node* node);
    void addItemPanel(int kind, int count, float x, float y);
    void addYesNo();
    void stopCountdown();

    // What the last fill added, removed by the next one.
    std::vector<ld::Node*> m_slots;
    TimerLabel* m_countdown = nullptr;
};
