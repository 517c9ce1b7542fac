#pragma once

#include "platform/event/Touch.h"
#include "platform/render/Label.h"
#include "ui/CustomCloseWindow.h"
#include "ui/WindowParts.h"

/// Asks before a bundle is granted: the item selection's take-all (11), the role panel's
/// top level (12) and the two locked roles (13, 14). Confirming grants the bundle once; its
/// grant posts "GameEvent_PayCallBackEvent" and the opener finishes the job. Shown in the
/// second layer.
class PayWin : public CloseWindow0 {
public:
    static constexpr int kConfirmTag = 1;

    static ld::RefPtr<PayWin> create();
    bool init() override;

    /// Stores the bundle and describes it; an id outside 11 to 14 shows no description and
    /// is still granted as it is.
    void setData(int bundleId);

    /// Confirm (tag 1), when the touch ends: grants, then closes.
    void onBtnEventHandler(ld::Node* sender, ld::TouchPhase phase);
    void closeBtnEvent(ld::Node* sender) override;

    /// The window whose confirm is granting right now, while the bundle's event is being
    /// heard; null otherwise. An opener with several PayWins about finishes only the grant
    /// of the one it opened.
    [[nodiscard]] static PayWin* grantingWindow() { return s_granting; }

    [[nodiscard]] ld::Label* getDest() const { return m_dest; }

private:
    PayWin() = default;

    static PayWin* s_granting;
    int m_bundleId = 0;
    ld::Label* m_dest = nullptr;
    WindowParts::Once m_answer;
};
