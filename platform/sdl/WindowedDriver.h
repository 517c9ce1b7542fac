#pragma once

#include "platform/app/LaunchOptions.h"

namespace ld {

class Application;

/// Runs the application in a window with sound: the SDL backend, the SDL_mixer audio
/// engine (the recording one when there is no sound device), the message box over the
/// window, the window as "window.conf" in the settings folder remembers it. Writes
/// --screenshot after the last frame. Returns the exit code.
int runWindowed(Application& app, const LaunchOptions& options);

}  // namespace ld
