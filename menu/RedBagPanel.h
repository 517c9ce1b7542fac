#pragma once

#include "menu/OwnedListeners.h"
#include "platform/render/Label.h"
#include "platform/widgets/Button.h"
#include "ui/CustomPanel.h"

/// The menu's red packets: the count owned and the "+" that opens the red-packet offer.
class RedBagPanel : public ld::Node {
public:
    static constexpr int kWidth = 260;
    static constexpr int kHeight = 56;
    static constexpr int kTagPlus = 1;

    static ld::RefPtr<RedBagPanel> create();

    /// Shows the stored red packets.
    void onRedBagChangeHandler();

    [[nodiscard]] ld::Label* getCountLabel() const { return m_count; }
    [[nodiscard]] ld::Button* getPlusButton() const { return m_plus; }

    void cleanup() override;

private:
    RedBagPanel() = default;
    bool initPanel();
    void touchEvent(ld::Node* sender, ld::TouchPhase phase);

    ld::Label* m_count = nullptr;  // children
    ld::Button* m_plus = nullptr;
    OwnedListeners m_listeners;
};
