#pragma once

#include <string>

#include "platform/event/Touch.h"
#include "platform/render/Label.h"
#include "ui/CustomCloseWindow.h"

/// A one-button message box, shown over the screen in the second layer.
class MessageWin1 : public CloseWindow0 {
public:
    static constexpr int kOkTag = 1;

    static ld::RefPtr<MessageWin1> create();
    bool init() override;

    void setData(const std::string& text);
    /// Clicks on every touch phase; OK (tag 1) closes when the touch ends.
    void onBtnEventHandler(ld::Node* sender, ld::TouchPhase phase);

    [[nodiscard]] ld::Label* getMessage() const { return m_message; }

private:
    MessageWin1() = default;
    ld::Label* m_message = nullptr;
};
