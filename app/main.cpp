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
        int rc = 0;
        if (cl.options.headless) {
            rc = ld::runHeadless(gallery, cl.options);
        } else {
            ld::LaunchOptions windowed = cl.options;
            windowed.screenshotPath.clear();
            rc = ld::runWindowed(gallery, windowed);
        }
        return rc == 0 && gallery.screenshotFailed() ? 1 : rc;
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
