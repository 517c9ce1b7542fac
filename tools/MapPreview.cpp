/*
 * Turns the arguments of the map preview command into either one still PNG or a panning view.
 * Option combinations and number ranges are settled first, and a bad one ends with exit code 2
 * before a map is loaded. The resource folder is then set, ahead of both ways of showing the map.
 * With --scroll the launch options go to runScroll(), whose exit code is passed on; otherwise the
 * map is built once, drawn offscreen and saved, with exit code 1 on failure.
 */
#include <cstdio>
#include <string>
#include <vector>

#include "platform/core/Log.h"
#include "tools/Command.h"
#include "tools/MapPreviewScene.h"
#include "tools/MapPreviewScroll.h"

namespace tool {
namespace {

constexpr const char* kMapPreviewUsage =
    "ID (--screenshot FILE | --scroll [--headless --frames N] [--screenshot FILE]) [--x PX] "
    "[--resources DIR]";

// Returns the exit code so that a caller can report and leave in one statement.
int mapPreviewUsage(const std::string& why) {
    std::fprintf(stderr, "map preview: %s\nusage: lantern-tool map preview %s\n", why.c_str(),
                 kMapPreviewUsage);
    return 2;
}

int runPreview(const std::vector<std::string>& args) {
    ToolOptions o = ToolOptions::parse(args, {"--screenshot", "--x", "--resources", "--frames"},
                                       {"--scroll", "--headless"});
    if (!o.error.empty()) {
        return mapPreviewUsage(o.error);
    }
    if (o.positional.size() != 1) {
        return mapPreviewUsage("give one map id");
    }
    const bool scroll = o.has("--scroll");
    if (!scroll && !o.has("--screenshot")) {
        return mapPreviewUsage("--screenshot FILE is needed");
    }
    if (!scroll && (o.has("--frames") || o.has("--headless"))) {
        return mapPreviewUsage("--frames and --headless go with --scroll");
    }
    if (o.has("--headless") != o.has("--frames")) {
        return mapPreviewUsage(
            "--headless and --frames N go together (a window pans until it is closed)");
    }
    // The id is positional, so it is wrapped as an option to get the same number parsing and range
    // check, 0 to 99999999, as the real ones.
    ToolOptions idOption = ToolOptions::parse({"--id", o.positional[0]}, {"--id"});
    std::optional<int> id = idOption.number("--id", 0, 0, 99999999);
    std::optional<int> x = o.number("--x", 0, 0, 1 << 30);
    if (!id) {
        return mapPreviewUsage("map id " + o.positional[0] + " is not a whole number");
    }
    // The fallback of -1 lies outside the accepted range, so it can only mean that --frames was
    // not given, as in a window.
    std::optional<int> frames = o.number("--frames", -1, 0, 1 << 30);
    if (!x || !frames) {
        return mapPreviewUsage(o.error);
    }
    useResources(o);
    if (scroll) {
        ld::LaunchOptions launch;
        launch.headless = o.has("--headless");
        launch.frames = *frames;
        launch.screenshotPath = o.get("--screenshot");
        launch.resourceDir = o.get("--resources");
        ld::LaunchOptions::set(launch);
        return runScroll(*id, *x, launch);
    }
    // Engine messages (a broken map's line, say) are kept; our own message says what failed.
    std::string error;
    // Both steps write to the same error text. The null test comes first, so a failed build skips
    // the drawing and its message is the one printed.
    MapPreview preview = buildMapPreview(*id, *x, error);
    if (!preview.root ||
        !saveScreenshot(preview.root.get(), o.get("--screenshot"), 800, 480, error)) {
        std::fprintf(stderr, "map preview: %s\n", error.c_str());
        return 1;
    }
    std::printf("map %d at camera x %d: %s\n", *id, *x, o.get("--screenshot").c_str());
    return 0;
}

const Registration kPreview{
    {"map", "preview", kMapPreviewUsage,
     "draws map ID with its objects over its background at camera x PX (default 0) into a "
     "800 x 480 PNG; --scroll pans across it at 8 px per frame in a window (or headless for N "
     "frames), --screenshot then writes the last frame",
     runPreview}};

}  // namespace
}  // namespace tool
