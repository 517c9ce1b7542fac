#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/app/Backend.h"

union SDL_Event;

namespace ld {

/// The buttons of a game controller that the game hears, by their place on an Xbox-style
/// pad (A at the bottom of the four).
enum class PadButton { A, B, X, Y, Start, Back, Up, Down, Left, Right, Other };

/// A game controller's event reduced to what input needs (made from SDL's by
/// PadInput::toPadEvent), so that a script or a test can send one without a pad.
struct PadEvent {
    enum class Type {
        Added,       // a pad was plugged in (or was there at start)
        Removed,     // and pulled out
        ButtonDown,  // button
        ButtonUp,    // button
        StickX,      // the left stick across: value −32768 (left) … 32767 (right)
        StickY,      // and up and down: value −32768 (up) … 32767 (down)
    };
    Type type = Type::Added;
    /// Which pad: SDL's joystick instance id.
    int32_t pad = 0;
    PadButton button = PadButton::Other;
    int value = 0;
};

/// Turns pad events into key events, so that everything that listens to keys hears the
/// pads: "pad_a", "pad_b", "pad_x", "pad_y", "pad_start", "pad_back", and "pad_up",
/// "pad_down", "pad_left", "pad_right" from the d-pad or the left stick alike. A key goes
/// down when the first pad or control holds it and up when the last lets go; a pad pulled
/// out lets go of everything it held. The stick counts once pushed past half way and until
/// it comes back within a quarter, so a stick resting near a threshold does not chatter.
class PadInput {
public:
    static constexpr int kStickPress = 16000;
    static constexpr int kStickRelease = 8000;

    /// What input needs of an SDL controller event; false for any other event.
    static bool toPadEvent(const SDL_Event& event, PadEvent& out);
    /// "pad_a" … "pad_right"; empty for PadButton::Other.
    [[nodiscard]] static std::string_view keyName(PadButton button);
    /// Whether name is one of the key names above.
    [[nodiscard]] static bool isPadKey(std::string_view name);

    /// Appends the key events the pad event means, if any.
    void translate(const PadEvent& event, std::vector<InputEvent>& out);
    /// Lets go of everything held (the window lost the focus, and with it the pads).
    void releaseAll(std::vector<InputEvent>& out);

    [[nodiscard]] size_t padsConnected() const { return m_pads.size(); }
    [[nodiscard]] bool isDown(std::string_view key) const;

private:
    // Where a hold comes from: a button, or the stick pushed one way.
    enum class Source { Button, StickX, StickY };
    struct Hold {
        int32_t pad;
        Source source;
        std::string key;
    };
    void press(int32_t pad, Source source, std::string_view key, std::vector<InputEvent>& out);
    void release(int32_t pad, Source source, std::string_view key, std::vector<InputEvent>& out);
    void moveStick(int32_t pad, Source axis, int value, std::vector<InputEvent>& out);

    std::vector<Hold> m_holds;
    std::vector<int32_t> m_pads;
};

}  // namespace ld
