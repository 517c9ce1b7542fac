#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/app/Backend.h"
#include "platform/render/Viewport.h"
#include "platform/sdl/PadInput.h"

union SDL_Event;

namespace ld {

/// A window-system event reduced to what input needs (made from SDL's events by
/// SdlInput::toWindowEvent), so the translation below can be driven without a window.
struct WindowEvent {
    enum class Type {
        Quit,
        MouseDown,
        MouseMove,
        MouseUp,
        FingerDown,
        FingerMove,
        FingerUp,
        KeyDown,
        KeyUp,
        FocusLost,
        FocusGained,
        Minimised,
        Restored,
        AppBackground,
        AppForeground,
        Wheel,
    };
    Type type = Type::Quit;
    /// Mouse: window coordinates. Finger: 0..1 across the window. Wheel: y is the turn, up
    /// positive.
    float x = 0;
    float y = 0;
    int64_t finger = 0;
    /// Mouse: the left button; other buttons are not touches.
    bool leftButton = true;
    /// Mouse: SDL's mouse copy of a finger.
    bool fromTouch = false;
    /// Key: a held key repeating.
    bool repeat = false;
    /// Key: an Alt key was held with it.
    bool alt = false;
    /// Key: the engine's key name (see keyName).
    std::string key;
};

/// Turns SDL events into the engine's input: the mouse is touch 0 and each finger a further
/// touch (1, 2, ... the lowest free number), in design coordinates with y up. A touch can
/// begin only inside the design area, not on a letterbox bar; once down it follows the
/// finger to the nearest edge. Losing focus or being minimised sends the application to
/// the background (cancelling touches that are down and letting go of the pads' keys),
/// coming back brings it to the foreground; closing the window quits. Game controllers'
/// buttons and sticks become keys through PadInput.
class SdlInput {
public:
    /// The window's size in its own coordinates (those of mouse events) and the size of the
    /// picture drawn into it, in pixels (they differ on high-density screens).
    void setWindowSize(int windowWidth, int windowHeight, int pixelWidth, int pixelHeight);

    /// Appends what the event means to the game, if anything. F11 and Alt+Enter are not
    /// passed on: they set `fullscreenToggled`.
    void translate(const WindowEvent& event, std::vector<InputEvent>& out);
    /// The same for an SDL event as polled.
    void translate(const SDL_Event& event, std::vector<InputEvent>& out);

    /// What input needs of an SDL event; false for events it ignores.
    static bool toWindowEvent(const SDL_Event& event, WindowEvent& out);

    /// The engine's name of an SDL key code (platform/app/KeyNames.h): "a".."z", "0".."9",
    /// "space", "enter", "escape", "backspace", "tab", "left", "right", "up", "down", "f11";
    /// others by SDL's name in lower case with "_" for spaces.
    [[nodiscard]] static std::string keyName(int32_t sdlKeycode);

    bool fullscreenToggled = false;
    [[nodiscard]] const PadInput& pads() const { return m_pads; }
    [[nodiscard]] size_t touchesDown() const;

private:
    [[nodiscard]] Vec2 toPixels(float wx, float wy) const;
    void cancelAll(std::vector<InputEvent>& out);
    void goBackground(std::vector<InputEvent>& out);
    void goForeground(std::vector<InputEvent>& out);
    int fingerSlot(int64_t fingerId) const;

    static constexpr Size kDesign{800, 480};
    Viewport m_viewport = Viewport::fit(800, 480, kDesign);
    float m_pixelsPerPoint = 1;
    int m_windowWidth = 800;
    int m_windowHeight = 480;
    bool m_mouseDown = false;
    Vec2 m_mouseAt;
    // Fingers down: slot i holds SDL's id of touch i + 1.
    std::vector<int64_t> m_fingers;
    std::vector<bool> m_fingerUsed;
    std::vector<Vec2> m_fingerAt;
    bool m_background = false;
    bool m_minimised = false;
    // An Enter that went down with Alt: its release is not passed on either.
    bool m_altEnterDown = false;
    PadInput m_pads;
};

/// Queues the application going to the background (or coming back) as the system's own event,
/// for a platform that learns of it outside SDL (a browser page hidden or shown).
void queueAppVisibility(bool background);

}  // namespace ld
