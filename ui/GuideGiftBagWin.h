#pragma once

#include <vector>

#include "platform/render/Label.h"
#include "ui/CustomCloseWindow.h"

/// The tutorial's free gifts (types 1 to 5). The tutorial layer keeps one and attaches it
/// again for every gift: continue takes it off its parent (no clean-up, so it can come back)
/// and posts "GameEvent_GuideGiftWin" with the gift type, once per setGiftType. Whoever
/// keeps it must hold a strong reference; nobody else does.
class GuideGiftBagWin : public CloseWindow0 {
public:
    static constexpr int kNewcomerGift = 5;
    static constexpr float kPresentScale = 0.75f;

    static ld::RefPtr<GuideGiftBagWin> create();
    bool init() override;

    /// Shows the gift and lets continue answer for it.
    void setGiftType(int type);
    [[nodiscard]] int getGiftType() const { return m_giftType; }

    /// The continue button.
    void eventHandler(ld::Node* sender);
    /// Closes the window and tells the run which gift was taken.
    void getBtnEventHandler();
    /// Takes the window off its parent.
    void closeWin();

    [[nodiscard]] ld::Label* getText() const { return m_text; }
    /// The item panels of the gift shown.
    [[nodiscard]] const std::vector<ld::Node*>& getItemPanels() const { return m_panels; }

private:
    GuideGiftBagWin() = default;
    void clearGift();
    void addNewcomerCaption();

    int m_giftType = 0;
    bool m_armed = false;
    ld::Label* m_text = nullptr;
    ld::Sprite* m_present = nullptr;
    ld::Node* m_caption = nullptr;  // the newcomer gift's "free" caption, or null
    std::vector<ld::Node*> m_panels;
};
