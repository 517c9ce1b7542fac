#pragma once

#include "platform/widgets/Button.h"
#include "ui/CustomButton.h"
#include "ui/CustomCloseWindow.h"

/// Escape on the menu with no window open: "quit the game?" with yes and no, so that one
/// key too many does not end the game.
class QuitGameWin : public CloseWindow0 {
public:
    static constexpr int kTagYes = 1;
    static constexpr int kTagNo = 2;

    static ld::RefPtr<QuitGameWin> create();
    bool init() override;

private:
    QuitGameWin() = default;
    void touchEvent(ld::Node* sender, ld::TouchPhase phase);
};
