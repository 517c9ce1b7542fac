#pragma once

#include <functional>

#include "platform/app/LaunchOptions.h"

namespace ld {

class Application;
class Backend;
class HeadlessBackend;

/// Lets a caller put a backend around the headless one (the offscreen renderer behind
/// --screenshot); it returns the backend the frame loop is to use.
using HeadlessWrapper = std::function<Backend&(HeadlessBackend&)>;

/// Runs the application without a window: the virtual clock at --start-time (or the system
/// time) and --date, the random generator seeded with --seed (or the start time), input from
/// --script, for --frames frames. A script that does not parse stops everything before the
/// first frame with its file and line on standard error; a tap that finds no button stops the
/// run before its frame with "FILE:LINE: no button T in W". Returns the exit code (2 for a
/// bad script, 3 for a tap that found no button).
int runHeadless(Application& app, const LaunchOptions& options, const HeadlessWrapper& wrap = {});

}  // namespace ld
