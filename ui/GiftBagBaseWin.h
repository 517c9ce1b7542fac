#pragma once

#include <string>

#include "platform/render/Label.h"
#include "platform/render/Sprite.h"
#include "platform/widgets/Menu.h"
#include "ui/CustomCloseWindow.h"
#include "ui/WindowParts.h"

/// The in-run offers' frame: a gift picture, a description and a buy button. Accepting is
/// the subclass's; closing disposes of the window and answers "declined" for its id.
class GiftBagBaseWin : public CloseWindow1 {
public:
    bool init() override;

    /// The buy button. Nothing at this level.
    virtual void callBakcFun(ld::Node* sender) { (void)sender; }
    /// Puts the buy button at (width / 2, 35) and the description under the picture's line.
    virtual void layout();
    /// Disposes of the window, then posts "GameEvent_SystemGiftBagWinClock" with {id, 2};
    /// nothing once the window has answered.
    void closeBtnEvent(ld::Node* sender) override;

    void setDest(const std::string& text);

    [[nodiscard]] ld::Sprite* getPicture() const { return m_picture; }
    [[nodiscard]] ld::Label* getDest() const { return m_dest; }
    /// Whether the window has given its answer (accepted, declined or timed out).
    [[nodiscard]] bool hasAnswered() const { return m_answer.done(); }

protected:
    GiftBagBaseWin() = default;

    /// True the first time only: a window answers once, however many touches reach it.
    bool answerOnce() { return m_answer.first(); }

    ld::Sprite* m_picture = nullptr;  // children, or null when a picture is missing
    ld::Label* m_dest = nullptr;
    ld::MenuItem* m_buyItem = nullptr;

private:
    WindowParts::Once m_answer;
};
