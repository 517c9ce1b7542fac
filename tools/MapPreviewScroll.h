#pragma once

#include "platform/app/LaunchOptions.h"

namespace tool {

/// Shows map `id` panning from camera x startX at a run's 8 px per frame, in a window, or
/// headless for options.frames frames (with options.screenshotPath, the last frame is written).
/// Returns the exit code; a map that cannot be shown is named on standard error.
int runScroll(int id, int startX, const ld::LaunchOptions& options);

}  // namespace tool
