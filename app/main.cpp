#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>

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
#include "run/replay/ReplaySession.h"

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

// A headless run on a save another copy of the game holds.
constexpr int kSaveInUse = 4;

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

// A replay plays on a throwaway save, so the player's is never touched.
struct ThrowawaySave {
    std::filesystem::path dir;
    ~ThrowawaySave() {
        std::error_code ec;
        if (!dir.empty()) {
            std::filesystem::remove_all(dir, ec);
        }
    }
};

// What the playback found against what was recorded; 0 when they agree.
int replayVerdict(const ReplaySession& session) {
    const Replay& r = session.replay();
    const auto& played = session.playedOutcome();
    std::string got = played ? Replay::outcomeLine(*played) : "no end (the replay ran out first)";
    if (!r.outcome) {
        std::printf("replay: %s (the recording has no end: its game was stopped)\n", got.c_str());
        return 0;
    }
    if (played && *played == *r.outcome) {
        std::printf("replay: reproduced: %s\n", got.c_str());
        return 0;
    }
    std::printf("replay: differs: recorded %s, played %s\n",
                Replay::outcomeLine(*r.outcome).c_str(), got.c_str());
    return 1;
}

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
    std::optional<Replay> replay;
    ThrowawaySave throwaway;
    if (!cl.replayPath.empty()) {
        auto loaded = Replay::load(cl.replayPath);
        if (!loaded) {
            std::fprintf(stderr, "lantern-dash: --replay: %s\n", loaded.error().text().c_str());
            return 2;
        }
        replay = std::move(loaded.value());
        char folder[] = "/tmp/lantern-dash-replay-XXXXXX";
        if (!mkdtemp(folder)) {
            std::fprintf(stderr, "lantern-dash: --replay: no temporary folder for its save\n");
            return 1;
        }
        throwaway.dir = folder;
        cl.options.saveDir = folder;
    }
    ld::LaunchOptions::set(cl.options);
    ld::SessionLog::begin(cl.options);
    if (replay && replay->game != ld::BuildInfo::describe()) {
        if (replay->content != ReplaySession::contentHash()) {
            std::fprintf(stderr,
                         "lantern-dash: --replay: %s was recorded by lantern-dash %s on other "
                         "content; this is %s: it would not play the same run\n",
                         cl.replayPath.c_str(), replay->game.c_str(),
                         ld::BuildInfo::describe().c_str());
            return 2;
        }
        ld::Log::warning(cl.replayPath + " was recorded by lantern-dash " + replay->game +
                         "; the content is the same, so it plays");
    }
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
    // Neither the save tool nor a second copy of the game writes a save a game runs on.
    std::filesystem::path saveDir = cl.options.saveDir.empty()
                                        ? ld::KeyValueStore::defaultDirectory()
                                        : std::filesystem::path(cl.options.saveDir);
    ld::SaveLock::Attempt lock = ld::SaveLock::tryAcquire(saveDir);
    if (lock.heldElsewhere) {
        if (cl.options.headless) {
            std::fprintf(stderr,
                         "lantern-dash: another copy of the game is running on the save in %s; "
                         "this one does not start\n",
                         saveDir.string().c_str());
            return kSaveInUse;
        }
        ld::KeyValueStore::setReadOnly("another copy of the game is running on it");
    } else if (!lock.lock) {
        // Whether the save itself can be written the store finds out, and says.
        ld::Log::warning("the save in " + saveDir.string() + " cannot be locked (" + lock.problem +
                         ")");
    }
    const ld::LaunchOptions& o = cl.options;
    Replay::Autoplay autoplay{cl.autoplay, o.seed.value_or(o.startTimeMillis.value_or(0)),
                              cl.autoplaySkill, cl.declineOffers};
    if (replay) {
        autoplay = replay->autoplay;
    }
    if (autoplay.on) {
        // Seeded as the game is: --seed, else the start time.
        Autoplay::install({autoplay.declineOffers, autoplay.seed,
                           Autoplay::Tuning::of(*Autoplay::skillNamed(autoplay.skill))});
    }
    AppDelegate::Options start;
    start.dumpPath = cl.dumpPath;
    if (replay) {
        ReplaySession::play(std::move(*replay), {cl.replayPath, !o.headless});
        start.start = AppDelegate::Start::Replay;
        start.speed = cl.speed;
    } else {
        ReplaySession::record({saveDir / ReplaySession::kFolder, 20, autoplay});
    }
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
    int rc = 0;
    bool dumped = true;
    {
        AppDelegate app(start);
        rc = run(app, cl.options);
        dumped = app.dumpWritten();
    }
    // The run scene is gone with the application: a replay has its outcome now.
    if (ReplaySession* session = ReplaySession::current();
        session && !cl.replayPath.empty() && rc == 0) {
        rc = replayVerdict(*session);
    }
    ReplaySession::stop();
    return rc == 0 && !dumped ? 1 : rc;
}
