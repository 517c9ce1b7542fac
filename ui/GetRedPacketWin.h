#pragma once

#include "platform/event/Touch.h"
#include "ui/CustomCloseWindow.h"
#include "ui/WindowParts.h"

/// The red-packet offer (window 19, or over another window in the second layer when a
/// purchase comes up short): 8888 red packets, bundle 3.
class GetRedPacketWin : public CloseWindow2 {
public:
    static constexpr int kWinId = 19;
    static constexpr int kTakeTag = WindowParts::kTakeTag;
    static constexpr int kCloseTag = 2;

    static ld::RefPtr<GetRedPacketWin> create();
    bool init() override;

    /// Clicks on every touch phase; when the touch ends, take (tag 1) grants and closes,
    /// close (tag 2) closes. Once either way.
    void onBtnEventHandler(ld::Node* sender, ld::TouchPhase phase);

private:
    GetRedPacketWin() = default;
    WindowParts::Once m_answer;
};
