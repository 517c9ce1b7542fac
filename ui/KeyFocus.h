#pragma once

#include <string_view>
#include <vector>

#include "platform/event/EventListener.h"
#include "platform/render/Scale9Sprite.h"
#include "platform/widgets/Button.h"

class CustomWindow;

/// Keyboard focus for desktop players, over the buttons that would take a touch now: those
/// of the top-most window, or of the screen when no window is open. Tab (Shift+Tab back)
/// walks them in reading order, the arrow keys go to the nearest one that way, Enter taps
/// the focused one as a finger would; a pad's d-pad, stick and A do the same. A frame shows
/// the focus once a key has been used.
///
/// Put it on the scene above the window layers; it hears the keys itself while it is on
/// screen, and follows windows opening and closing every frame.
class KeyFocus : public ld::Node {
public:
    /// The touch id of the taps Enter makes, apart from every finger and the mouse.
    static constexpr int kKeyTouchId = 1000;

    /// screen: the node holding the screen's own buttons (not the window layers).
    static ld::RefPtr<KeyFocus> create(ld::Node* screen);

    /// tab, shift+tab, the arrows and enter, and the pad's keys that stand for them
    /// (menuKey); false for any other key.
    bool handleKey(std::string_view key, bool down);

    /// The top-most window of the current screen's window layers, or null.
    [[nodiscard]] static CustomWindow* topWindow();
    /// The node whose buttons are in reach: the top window, else the screen.
    [[nodiscard]] ld::Node* scope() const;
    /// Buttons in reach under the scope, in reading order (rows top to bottom, then left to
    /// right): enabled, taking touches, and shown with every ancestor.
    [[nodiscard]] std::vector<ld::Button*> buttons() const;
    [[nodiscard]] static std::vector<ld::Button*> buttonsUnder(ld::Node* root);
    /// The first button in reach under root with that name, or null.
    [[nodiscard]] static ld::Button* findButton(ld::Node* root, std::string_view name);
    /// A touch down and up at the button's centre, as a finger would.
    static void tap(ld::Button* button);

    [[nodiscard]] ld::Button* getFocused() const { return m_focused.get(); }
    /// Focuses a button in reach and shows the frame; false (focus unchanged) for any other.
    bool focus(ld::Button* button);
    [[nodiscard]] bool isFrameShown() const;
    [[nodiscard]] ld::Scale9Sprite* getFrame() const { return m_frame.get(); }

    void update(float dt) override;
    void onEnter() override;

private:
    KeyFocus() = default;
    bool initFocus(ld::Node* screen);
    void step(int delta);
    void moveToward(float dx, float dy);
    void follow();
    void placeFrame();

    ld::RefPtr<ld::Node> m_screen;
    ld::RefPtr<ld::Node> m_scope;  // the scope the focus belongs to
    ld::RefPtr<ld::Button> m_focused;
    ld::RefPtr<ld::Scale9Sprite> m_frame;
    ld::RefPtr<ld::EventListenerKeyboard> m_keys;
    bool m_active = false;  // a focus key was used: the frame shows
    bool m_shift = false;
};
