#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/app/Backend.h"
#include "platform/core/Result.h"
#include "platform/sdl/PadInput.h"

namespace ld {

/// The input of a headless run, one event a line:
///
///     FRAME down|move|up ID X Y    a touch in design coordinates (y up)
///     FRAME key NAME down|up       a keyboard key
///     FRAME pad BUTTON down|up     a game controller's button: a, b, x, y, start, back, or
///                                  the d-pad's up, down, left, right
///     FRAME pad stick X Y          its left stick, each from -1 to 1 (left and up negative)
///     FRAME pad unplug             it is pulled out
///     FRAME press NAME             a key down in FRAME and up in FRAME + 1
///     FRAME tap W T                a touch down at the centre of button T (a tag or a name)
///                                  of W (a window's number, its class name, or "scene") in
///                                  FRAME, and up there in FRAME + 1
///     FRAME background             the application goes to the background
///     FRAME foreground             and comes back
///     # a comment, to the end of the line
///
/// Frames count from 1 (the first frame of the run) and never go back. A touch must be down
/// before it moves or goes up, and up before it goes down again. Pad lines reach the game as
/// a pad's would, as keys ("pad_a", ...; see PadInput). The up of a press or a tap comes
/// before the lines of the next frame. Where a tap lands is asked of the game (the button
/// finder) in its frame.
struct Script {
    /// Taps touch with ids of their own, from this one up.
    static constexpr int kTapTouchBase = 1 << 24;
    /// The longest script load reads: hours of play, far less than memory.
    static constexpr size_t kMaxBytes = 8u << 20;

    struct Entry {
        int64_t frame = 0;
        int line = 0;
        InputEvent event;
        /// A pad line: these pad events instead of the event.
        std::vector<PadEvent> pad;
        /// A tap's touch down: where it goes is found in its frame (the location is unset).
        std::string tapWindow;
        std::string tapButton;
        /// A tap's touch up: where its down went.
        bool tapUp = false;
    };
    std::vector<Entry> entries;  // in frame order
    std::string fileName;

    /// Parses the whole text; the first bad line is the error, with its number.
    [[nodiscard]] static Result<Script> parse(std::string_view text, const std::string& fileName);
    [[nodiscard]] static Result<Script> load(const std::string& path);
};

}  // namespace ld
