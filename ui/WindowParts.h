#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/core/Geometry.h"
#include "platform/render/Label.h"
#include "platform/widgets/Button.h"
#include "platform/widgets/Menu.h"

class CustomButton;
class CustomGridCell;

/// Small pieces the game's windows share: the click, picture buttons in a menu, the offer
/// descriptions.
namespace WindowParts {

inline constexpr const char* kClickSound = "sounds/uiclick.mp3";

/// The button click every window plays.
void playClick();

struct MenuButton {
    const char* normal;
    const char* selected;
    ld::Vec2 at;       // centre, in the window's space
    const char* name;  // what it does, for scripts and the dump
    int tag;           // ld::Node::kInvalidTag for none
    ld::MenuItem::Callback callback;
};

struct AddedMenu {
    ld::Menu* menu = nullptr;          // null when it could not be made
    std::vector<ld::MenuItem*> items;  // in the order given; null for a missing picture
};

/// One menu at the window's origin holding the buttons, so their places are the window's;
/// one finger at a time across all of them.
AddedMenu addMenu(ld::Node* window, std::vector<MenuButton> buttons, int zOrder = 5);

/// A wrapping description: anchor (0.5, 1), so it hangs from `top`, and lines centred.
ld::Label* addDescription(ld::Node* window, const std::string& text, const char* font, float size,
                          ld::Size box, ld::Vec2 top);

/// The word "确定" or similar on a button made of a plain face, for buttons with no text
/// picture of their own.
/// The text of a small 320 × 260 dialog (the message window, the bundle confirmation): a panel
/// across its middle with a centred, wrapping label on it. Null when the label cannot be made.
ld::Label* addDialogText(ld::Node* window);

ld::Label* addWord(ld::Node* button, const std::string& word, float size);

/// The take button's tag.
inline constexpr int kTakeTag = 1;

/// The orange take button of the bundle offers: `Button4` 155 × 62 with the text picture
/// "领取", tag kTakeTag, named "buy", its bottom centre at `bottomCentre`.
CustomButton* addTakeButton(ld::Node* window, ld::Vec2 bottomCentre, ld::Button::Callback callback);

/// A button that is only a picture (a round close button), centred at `at`.
ld::Button* addPictureButton(ld::Node* window, const char* file, ld::Vec2 at, const char* name,
                             int tag, ld::Button::Callback callback);

/// An item cell with its count, anchored at its bottom left unless told.
CustomGridCell* addCell(ld::Node* window, int kind, int count, ld::Vec2 at,
                        ld::Vec2 anchor = {0, 0});

/// Lets one answer through: the first call is true, every later one false. A window holds
/// one so that its grant runs once, however many touches end on its buttons.
class Once {
public:
    bool first() {
        bool was = m_done;
        m_done = true;
        return !was;
    }
    [[nodiscard]] bool done() const { return m_done; }

private:
    bool m_done = false;
};

/// The cream windows' text colour.
inline constexpr ld::Color3B kTextColor{104, 76, 53};

}  // namespace WindowParts
