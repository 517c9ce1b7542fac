#pragma once

#include "platform/event/EventListener.h"
#include "platform/render/Label.h"
#include "ui/CustomCloseWindow.h"

class CustomGridCell;
class UserLoginAward;

/// The login gift offer for a day claimed through a bundle (days 2 and 5), in the second
/// window layer over the login awards. Taking it grants the day's bundle; the bundle's
/// answer marks the day claimed and grants its three awards.
class CustomLoginAwardGiftBagWin : public CloseWindow2 {
public:
    static constexpr int kTagTake = 1;

    static ld::RefPtr<CustomLoginAwardGiftBagWin> create();
    ~CustomLoginAwardGiftBagWin() override;
    bool init() override;
    void onRemovedFromStage() override;

    /// The day's text and its three awards.
    void setData(UserLoginAward* day);
    void onBtnEventHandler(ld::Node* sender, ld::TouchPhase phase);
    /// The answer to a granted bundle 9 to 14. Only the grant this window asked for counts,
    /// once: the day is claimed (if still claimable) and the window closes.
    void payCallBackHandler(int bundleId);

    [[nodiscard]] UserLoginAward* getDay() const { return m_day; }
    [[nodiscard]] ld::Label* getDescLabel() const { return m_desc; }
    [[nodiscard]] CustomGridCell* getAwardCell(int i) const { return m_awards[i]; }

private:
    CustomLoginAwardGiftBagWin() = default;
    void stopListening();

    ld::Label* m_desc = nullptr;  // children
    CustomGridCell* m_awards[3] = {};
    UserLoginAward* m_day = nullptr;
    int m_askedBundle = 0;
    ld::RefPtr<ld::EventListenerCustom> m_listener;
};
