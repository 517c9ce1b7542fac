#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/core/Geometry.h"

namespace ld {

class Scene;

/// One piece of input from the platform, in the order it arrived.
struct InputEvent {
    enum class Kind {
        TouchDown,    // touchId, location
        TouchMove,    // touchId, location
        TouchUp,      // touchId, location
        TouchCancel,  // touchId, location
        KeyDown,      // key
        KeyUp,        // key
        Background,   // the application went to the background
        Foreground,   // and came back
        Quit,         // the window was closed or the run is over
    };
    Kind kind = Kind::Quit;
    int touchId = 0;
    /// Design coordinates: 800 × 480, origin bottom left, y up.
    Vec2 location;
    /// Key name, lower case: "a".."z", "0".."9", "space", "enter", "escape", "backspace",
    /// "tab", "left", "right", "up", "down" (the windowed backend's names for the others);
    /// a game controller's as PadInput names them ("pad_a", ..., "pad_right").
    std::string key;
};

/// What the frame loop needs from a platform: input, drawing and pacing. The windowed (SDL)
/// backend and the headless one implement it; nothing else in the engine knows which runs.
///
/// Per frame the loop calls, in this order: pollInput, then (unless the director's animation
/// is stopped) Director::runFrame and draw, then waitNextFrame.
class Backend {
public:
    virtual ~Backend() = default;

    /// Appends the input that arrived since the last call. Touch locations are already in
    /// design coordinates (letterboxing undone).
    virtual void pollInput(std::vector<InputEvent>& out) = 0;
    /// Draws the running scene (null when there is none).
    virtual void draw(Scene* scene) = 0;
    /// Waits until the next frame is due and returns the seconds the next frame should
    /// advance the game by (the interval itself headless; measured time when windowed).
    virtual float waitNextFrame(double interval) = 0;
    /// Calls `frame` until it returns false. A plain loop, but for a window in a browser,
    /// where frames run under the page's animation frame and this returns only at the end.
    virtual void runFrames(const std::function<bool()>& frame) {
        while (frame()) {
        }
    }
};

}  // namespace ld
