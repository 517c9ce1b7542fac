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
///     FRAME background             the application goes to the background
///     FRAME foreground             and comes back
///     # a comment, to the end of the line
///
/// Frames count from 1 (the first frame of the run) and never go back. A touch must be down
/// before it moves or goes up, and up before it goes down again. Pad lines reach the game as
/// a pad's would, as keys ("pad_a", ...; see PadInput).
struct Script {
    struct Entry {
        int64_t frame;
        int line;
        InputEvent event;
        /// A pad line: these pad events instead of the event.
        std::vector<PadEvent> pad;
    };
    std::vector<Entry> entries;  // in frame order

    /// Parses the whole text; the first bad line is the error, with its number.
    [[nodiscard]] static Result<Script> parse(std::string_view text, const std::string& fileName);
    [[nodiscard]] static Result<Script> load(const std::string& path);
};

}  // namespace ld
