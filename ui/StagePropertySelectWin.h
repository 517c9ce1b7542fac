#pragma once

#include <functional>

#include "platform/event/EventListener.h"
#include "ui/CustomButton.h"
#include "ui/CustomWindow.h"
#include "ui/PressCounter.h"

class HintLabel;
class WindowKeyFocus;
class StagePropertyCell;

/// The last window before a run (window 15): the three pre-run items to buy with red
/// packets, start (10 stamina), take all three at once through bundle 11 and start, or back
/// to the level selection.
class StagePropertySelectWin : public CustomWindow {
public:
    static constexpr int kWinId = 15;
    static constexpr int kTagStart = 1;
    static constexpr int kTagTakeAll = 2;
    static constexpr int kTagBack = 3;
    static constexpr int kRunStamina = 10;
    static constexpr int kTakeAllBundle = 11;
    static constexpr int kCellCount = 3;

    /// Makes the bundle confirmation (PayWin) for a bundle id, shown in the second layer.
    using ConfirmFactory = std::function<ld::RefPtr<CustomWindow>(int bundleId)>;
    /// Unset, the real confirmation (tests put a stand-in here).
    static inline ConfirmFactory makeBundleConfirm;

    static ld::RefPtr<StagePropertySelectWin> create();
    bool init() override;
    void onAddedToStage() override;
    void onRemovedFromStage() override;

    /// Start, take all and back; each acts once per press.
    void touchEvent(ld::Node* sender, ld::TouchPhase phase);
    /// "GameEvent_PayCallBackEvent": bundle 11, once this window has asked for it, gives the
    /// three items, spends the stamina and starts the run. Other bundles are not its own.
    void payCallBackHandler(int bundleId);

    void start();
    void takeAll();
    void back();

    [[nodiscard]] StagePropertyCell* getCell(int i) const;
    [[nodiscard]] HintLabel* getHint() const { return m_hint; }
    [[nodiscard]] WindowKeyFocus* getKeyFocus() const { return m_focus; }
    /// The run was asked for, or the window went back: its buttons do nothing more.
    [[nodiscard]] bool isLeaving() const { return m_leaving; }

private:
    StagePropertySelectWin() = default;
    ld::RefPtr<Button3> makeButton(int tag, int textId, const char* name);
    /// Opens the window of a navigator id in the second layer, unless one is there already.
    void openSecond(int winId);
    void runRequested();
    bool canStartRun() const;

    StagePropertyCell* m_cells[kCellCount] = {};  // children
    HintLabel* m_hint = nullptr;
    WindowKeyFocus* m_focus = nullptr;
    PressCounter m_presses;
    ld::EventListenerCustom* m_payListener = nullptr;
    ld::RefPtr<CustomWindow> m_confirm;
    bool m_askedBundle = false;
    bool m_leaving = false;
};
