// lantern-tool replay info|check|to-script FILE: what a recorded run holds, whether the game
// plays it to the same end, and its input as a --script file.
#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "run/replay/Replay.h"
#include "tools/ChildProcess.h"
#include "tools/Command.h"

namespace tool {
namespace {

const char* kindName(ld::InputEvent::Kind k) {
    switch (k) {
        case ld::InputEvent::Kind::TouchDown:
            return "down";
        case ld::InputEvent::Kind::TouchMove:
            return "move";
        case ld::InputEvent::Kind::TouchUp:
        case ld::InputEvent::Kind::TouchCancel:
            return "up";
        case ld::InputEvent::Kind::KeyDown:
            return "down";
        case ld::InputEvent::Kind::KeyUp:
            return "up";
        case ld::InputEvent::Kind::Background:
            return "background";
        case ld::InputEvent::Kind::Foreground:
            return "foreground";
        case ld::InputEvent::Kind::Quit:
            return "quit";
    }
    return "";
}

// One argument, the file; the replay or an exit code.
bool loadOne(const std::vector<std::string>& args, const char* verb, Replay& out, int& rc) {
    if (args.size() != 1) {
        std::fprintf(stderr, "usage: lantern-tool replay %s FILE\n", verb);
        rc = 2;
        return false;
    }
    auto loaded = Replay::load(args[0]);
    if (!loaded) {
        std::fprintf(stderr, "lantern-tool replay: %s\n", loaded.error().text().c_str());
        rc = 2;
        return false;
    }
    out = std::move(loaded.value());
    return true;
}

int info(const std::vector<std::string>& args) {
    Replay r;
    int rc = 0;
    if (!loadOne(args, "info", r, rc)) {
        return rc;
    }
    size_t events = 0;
    for (const auto& f : r.frames) {
        events += f.input.size();
    }
    std::printf(
        "game: %s\ncontent: %s\nrun: %s %d\nstart: %lld ms, frame %lld, date %04d%02d%02d\n",
        r.game.c_str(), r.content.c_str(), r.kind.c_str(), r.level,
        static_cast<long long>(r.startMillis), static_cast<long long>(r.startFrame), r.date.year,
        r.date.month, r.date.day);
    std::printf("frames: %zu (%.1f s), input events: %zu, clock: %s\n", r.frames.size(),
                static_cast<double>(r.frames.size()) / 32.0, events,
                r.dtFromClock ? "a window's" : "one frame interval a frame");
    if (r.autoplay.on) {
        std::printf("autoplay: seed %lld, %s, offers %s\n", static_cast<long long>(r.autoplay.seed),
                    r.autoplay.skill.c_str(), r.autoplay.declineOffers ? "declined" : "taken");
    }
    std::printf("save: %zu values\n", r.store.size());
    std::printf("end: %s\n", r.outcome ? Replay::outcomeLine(*r.outcome).c_str()
                                       : "none (the game was stopped during the run)");
    return 0;
}

// Plays one replay headless: 0 when it reaches its recorded end, 1 when not, 2 when refused.
int checkOne(const std::string& file) {
    auto loaded = Replay::load(file);
    if (!loaded) {
        std::fprintf(stderr, "lantern-tool replay: %s\n", loaded.error().text().c_str());
        return 2;
    }
    ChildProcess game;
    if (!game.start({gamePath("").string(), "--headless", "--replay", file}, {}, {}, true)) {
        std::fprintf(stderr, "lantern-tool replay: cannot start the game\n");
        return 1;
    }
    std::string line;
    while (game.readLine(line)) {
        if (line.rfind("lantern-dash: ", 0) == 0) {
            std::fprintf(stderr, "%s\n", line.c_str());
        }
    }
    int code = game.wait();
    if (code != 0 && code != 1) {
        std::fprintf(stderr, "lantern-tool replay: the game ended with %d playing %s\n", code,
                     file.c_str());
        return code == 2 ? 2 : 1;
    }
    std::printf("%s: %s\n", file.c_str(),
                code == 0 ? "reproduced" : "does not reproduce its recorded end");
    return code;
}

int check(const std::vector<std::string>& args) {
    if (args.empty()) {
        std::fprintf(stderr, "usage: lantern-tool replay check FILE...\n");
        return 2;
    }
    int worst = 0;
    for (const std::string& file : args) {
        worst = std::max(worst, checkOne(file));
    }
    return worst;
}

int toScript(const std::vector<std::string>& args) {
    Replay r;
    int rc = 0;
    if (!loadOne(args, "to-script", r, rc)) {
        return rc;
    }
    std::printf("# the input of %s: %s %d; with --run the frames are the game's own\n",
                args[0].c_str(), r.kind.c_str(), r.level);
    for (size_t i = 0; i < r.frames.size(); ++i) {
        long long frame = static_cast<long long>(r.startFrame + static_cast<int64_t>(i) + 1);
        for (const ld::InputEvent& e : r.frames[i].input) {
            switch (e.kind) {
                case ld::InputEvent::Kind::TouchDown:
                case ld::InputEvent::Kind::TouchMove:
                case ld::InputEvent::Kind::TouchUp:
                case ld::InputEvent::Kind::TouchCancel:
                    std::printf("%lld %s %d %g %g\n", frame, kindName(e.kind), e.touchId,
                                static_cast<double>(e.location.x),
                                static_cast<double>(e.location.y));
                    break;
                case ld::InputEvent::Kind::KeyDown:
                case ld::InputEvent::Kind::KeyUp:
                    std::printf("%lld key %s %s\n", frame, e.key.c_str(), kindName(e.kind));
                    break;
                case ld::InputEvent::Kind::Background:
                case ld::InputEvent::Kind::Foreground:
                    std::printf("%lld %s\n", frame, kindName(e.kind));
                    break;
                case ld::InputEvent::Kind::Quit:
                    break;
            }
        }
    }
    return 0;
}

const Registration kInfo{{"replay", "info", "FILE",
                          "what a recorded run holds: the game and content, the run, its "
                          "frames and input, its end",
                          info}};
const Registration kCheck{{"replay", "check", "FILE...",
                           "plays each replay headless and says whether it reaches its recorded "
                           "end (exit 1 when one does not, 2 when one is refused)",
                           check}};
const Registration kToScript{{"replay", "to-script", "FILE",
                              "the replay's input as a --script file, its frames as the game "
                              "counts them",
                              toScript}};

}  // namespace
}  // namespace tool
