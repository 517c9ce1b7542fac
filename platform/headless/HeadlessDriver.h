#pragma once

#include "platform/app/LaunchOptions.h"

namespace ld {

class Application;

/// Runs the application without a window: the virtual clock at --start-time (or the system
/// time) and --date, the random generator seeded with --seed (or the start time), input from
/// --script, for --frames frames. A script that does not parse stops everything before the
/// first frame with its file and line on standard error. Returns the exit code (2 for a bad
/// script).
int runHeadless(Application& app, const LaunchOptions& options);

}  // namespace ld
