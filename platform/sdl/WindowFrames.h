#pragma once

#include <functional>

namespace ld {

/// How a window's frames are driven. On the desktop: a loop, and the pacer sleeps out each
/// frame's rest. In a browser nothing may block: the page's animation frame calls `frame`
/// once a frame interval is due, and the pacer does not sleep.
void runWindowFrames(const std::function<bool()>& frame);
void sleepUntilNextFrame(double seconds);

}  // namespace ld
