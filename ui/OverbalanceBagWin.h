#pragma once

#include "platform/event/Touch.h"
#include "ui/CustomCloseWindow.h"
#include "ui/WindowParts.h"

/// The value bundle (window 20): 888 red packets, 100 advanced bullets and 5 firecrackers.
/// The first taking is the starter bundle (1), later ones bundle 2; both grant the same.
class OverbalanceBagWin : public CloseWindow2 {
public:
    static constexpr int kWinId = 20;
    static constexpr int kTakeTag = WindowParts::kTakeTag;
    static constexpr int kCloseTag = 2;

    static ld::RefPtr<OverbalanceBagWin> create();
    bool init() override;

    /// Take (tag 1): grants, then closes. Close (tag 2): closes. Once either way.
    void onBtnEventHandler(ld::Node* sender, ld::TouchPhase phase);

private:
    OverbalanceBagWin() = default;
    WindowParts::Once m_answer;
};
