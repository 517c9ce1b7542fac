#pragma once

#include "platform/event/EventListener.h"
#include "platform/render/Sprite.h"
#include "ui/CustomButton.h"
#include "ui/CustomCloseWindow.h"

/// The stamina offer (window 17, or over the item selection in the second layer): fills
/// the stamina to 50 (bundle 5). Once the refill is heard the buy button gives way to
/// "体力已满" for as long as the window is open.
class TiLiWin : public CloseWindow0 {
public:
    static constexpr int kWinId = 17;
    static constexpr int kBuyTag = 2;

    static ld::RefPtr<TiLiWin> create();
    ~TiLiWin() override;
    bool init() override;

    void onAddedToStage() override;
    void onRemovedFromStage() override;

    /// Clicks on every touch phase; when the touch on buy ends with the stamina below 50,
    /// grants bundle 5. Opened at 50, the window shows the full look in the button's place.
    void onBtnEventHandler(ld::Node* sender, ld::TouchPhase phase);
    /// "GameEvent_TiLiFillEvent": the full look.
    void onTiLiFillEventHandler();
    void closeBtnEvent(ld::Node* sender) override;

    [[nodiscard]] bool isFull() const { return m_full->getParent() != nullptr; }
    [[nodiscard]] CustomButton* getBuyButton() const { return m_buy.get(); }

private:
    TiLiWin() = default;
    void stopListening();
    void showFull();

    ld::RefPtr<ld::Sprite> m_full;
    ld::RefPtr<CustomButton> m_buy;
    ld::RefPtr<ld::EventListenerCustom> m_fillListener;
};
