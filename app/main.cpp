#include <cstdio>
#include <filesystem>
#include <memory>

#include "app/AppDelegate.h"
#include "app/CommandLine.h"
#include "app/DemoScene.h"
#include "app/Gallery.h"
#include "app/RunShortcut.h"
#include "app/SaveLock.h"
#include "app/StateDump.h"
#include "platform/app/LaunchOptions.h"
#include "platform/app/SessionLog.h"
#include "platform/core/BuildInfo.h"
#include "platform/core/Log.h"
#include "platform/headless/HeadlessBackend.h"
#include "platform/headless/HeadlessDriver.h"
#include "platform/scene/Director.h"
#include "platform/sdl/OffscreenBackend.h"
#include "platform/sdl/WindowedDriver.h"
#include "platform/store/KeyValueStore.h"
#include "run/autoplay/Autoplay.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>

#include <string>

// The page's tests look at the game as --dump and a script's taps do (tests/web/).
extern "C" EMSCRIPTEN_KEEPALIVE const char* lantern_dump() {
    static std::string text;
    text = ld::stateDump(static_cast<int64_t>(ld::Director::getInstance()->getTotalFrames()));
    return text.c_str();
}

// "X Y" in design coordinates, or "" when the button is not on screen.
extern "C" EMSCRIPTEN_KEEPALIVE const char* lantern_tap_at(const char* window, const char* button) {
    static std::string text;
    std::optional<ld::Vec2> at = ld::scriptTapAt(window, button);
    text = at ? std::to_string(at->x) + " " + std::to_string(at->y) : "";
    return text.c_str();
}
#endif

namespace {

int run(ld::Application& app, const ld::LaunchOptions& options) {
    if (!options.headless) {
        return ld::runWindowed(app, options);
    }
    if (options.screenshotPath.empty()) {
        return ld::runHeadless(app, options);
    }
    // Headless with a screenshot: every frame is also drawn offscreen.
    std::unique_ptr<ld::OffscreenBackend> offscreen;
    int rc = ld::runHeadless(app, options, [&](ld::HeadlessBackend& headless) -> ld::Backend& {
        offscreen = ld::OffscreenBackend::create(headless);
        if (!offscreen) {
            return headless;
        }
        return *offscreen;
    });
    if (offscreen && offscreen->savePng(options.screenshotPath)) {
        ld::Log::info("screenshot written to " + options.screenshotPath);
    } else if (rc == 0) {
        rc = 1;
    }
    return rc;
}

}  // namespace

int main(int argc, char** argv) {
    using ld::CommandLine;
    CommandLine cl = CommandLine::parse(argc, argv);
    switch (cl.action) {
        case CommandLine::Action::Help:
            std::fputs(CommandLine::usage().c_str(), stdout);
            return 0;
        case CommandLine::Action::Version:
            std::printf("lantern-dash %s\n", ld::BuildInfo::describe().c_str());
            return 0;
        case CommandLine::Action::Error:
            std::fprintf(stderr, "lantern-dash: %s\n%s", cl.error.c_str(),
                         CommandLine::usage().c_str());
            return 2;
        case CommandLine::Action::Run:
            break;
    }
    ld::LaunchOptions::set(cl.options);
    ld::SessionLog::begin(cl.options);
    // A script's taps find their buttons on the game's screens.
    ld::HeadlessBackend::setButtonFinder(ld::scriptTapAt);
    if (cl.demo) {
        ld::DemoApplication demo;
        return run(demo, cl.options);
    }
    if (cl.gallery) {
        // The gallery writes its own screenshot, at its board's full size.
        ld::Gallery gallery;
        if (cl.options.headless) {
            return ld::runHeadless(gallery, cl.options);
        }
        ld::LaunchOptions windowed = cl.options;
        windowed.screenshotPath.clear();
        return ld::runWindowed(gallery, windowed);
    }
    // The save tool leaves a save alone while a game runs on it.
    std::filesystem::path saveDir = cl.options.saveDir.empty()
                                        ? ld::KeyValueStore::defaultDirectory()
                                        : std::filesystem::path(cl.options.saveDir);
    auto lock = ld::SaveLock::acquire(saveDir);
    if (!lock) {
        ld::Log::warning("another copy of the game is running on the save in " + saveDir.string());
    }
    if (cl.autoplay) {
        // Seeded as the game is: --seed, else the start time.
        const ld::LaunchOptions& o = cl.options;
        Autoplay::install({cl.declineOffers, o.seed.value_or(o.startTimeMillis.value_or(0)), {}});
    }
    AppDelegate::Options start;
    start.dumpPath = cl.dumpPath;
    if (cl.run) {
        std::string missing = ld::RunShortcut::missingContent(*cl.run);
        if (!missing.empty()) {
            std::fprintf(stderr, "lantern-dash: --run: %s\n", missing.c_str());
            return 2;
        }
        start.start = AppDelegate::Start::Run;
        start.run = *cl.run;
        start.role = cl.role;
    } else if (cl.menu) {
        start.start = AppDelegate::Start::Menu;
    }
    AppDelegate app(start);
    int rc = run(app, cl.options);
    return rc == 0 && !app.dumpWritten() ? 1 : rc;
}
