#pragma once

#include <functional>
#include <optional>
#include <string_view>
#include <vector>

#include "platform/event/EventListener.h"
#include "platform/scene/Layer.h"

/// Keyboard focus over a window's buttons, for desktop players: a frame around the focused
/// one, the arrow keys move it to the nearest button that way, Enter presses it. Add it to
/// the window as a child; it hears keys only while that window is the top one. A window that
/// holds one answers its keys itself: the screen's own focus (KeyFocus) leaves them to it.
class WindowKeyFocus : public ld::Node {
public:
    enum class Direction { Left, Right, Up, Down };

    static ld::RefPtr<WindowKeyFocus> create();

    /// Forgets every target (the frame goes until one is focused).
    void clear();
    /// A target: the frame surrounds its content; Enter on it runs press.
    void add(ld::Node* target, std::function<void()> press);
    /// Focuses one of the targets; the frame shows from the first key on.
    void focus(ld::Node* target);
    [[nodiscard]] ld::Node* getFocused() const;
    /// To the nearest target that way, showing the frame; false, nothing changed, when no
    /// target lies that way.
    bool move(Direction direction);
    /// Presses the focused target; false when there is none.
    bool press();
    [[nodiscard]] bool isFrameShown() const;

    /// Arrows that found no target that way.
    std::function<void(Direction)> onEdge;
    /// Every key but the arrows and Enter, as the menus read it (a pad's B as "escape").
    std::function<void(std::string_view key)> onKey;

    /// Hands a key to this focus as the keyboard would (only while its window is on top); a
    /// pad's key stands for the one menuKey gives.
    void keyPressed(std::string_view key);

    [[nodiscard]] static std::optional<Direction> arrow(std::string_view key);
    /// Whether keys are meant for window: the top window of the second window layer, or, with
    /// nothing there, the top window of the normal layer. A window outside the window layers
    /// counts as on top while it is on screen.
    [[nodiscard]] static bool isTopWindow(const ld::Node* window);
    /// Whether window holds a focus of its own (a child of this class).
    [[nodiscard]] static bool ownsKeys(const ld::Node* window);

    void onEnter() override;

private:
    WindowKeyFocus() = default;
    struct Target {
        ld::RefPtr<ld::Node> node;
        std::function<void()> press;
    };
    [[nodiscard]] ld::Rect rectOf(const ld::Node* node) const;
    void showFrame();

    std::vector<Target> m_targets;
    int m_focused = -1;
    bool m_revealed = false;
    ld::RefPtr<ld::Node> m_frame;
    ld::RefPtr<ld::EventListenerKeyboard> m_listener;
};
