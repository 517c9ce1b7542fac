#include "app/CommandLine.h"

#include <charconv>
#include <string_view>

#include "platform/core/Clock.h"
#include "run/autoplay/Autoplay.h"

namespace ld {
namespace {

bool parseInt(std::string_view s, int64_t& out) {
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return !s.empty() && ec == std::errc() && end == s.data() + s.size();
}

bool parseDate(std::string_view s, Date& out) {
    int64_t v = 0;
    if (s.size() != 8 || s[0] == '-' || s[0] == '+' || !parseInt(s, v)) {
        return false;
    }
    Date d{static_cast<int>(v / 10000), static_cast<int>(v / 100 % 100), static_cast<int>(v % 100)};
    static const int kDays[] = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (d.year < 1970 || d.month < 1 || d.month > 12 || d.day < 1 || d.day > kDays[d.month - 1]) {
        return false;
    }
    bool leap = (d.year % 4 == 0 && d.year % 100 != 0) || d.year % 400 == 0;
    if (d.month == 2 && d.day == 29 && !leap) {
        return false;
    }
    out = d;
    return true;
}

}  // namespace

std::string CommandLine::usage() {
    return "usage: lantern-dash [options]\n"
           "  --headless            no window and no sound device; the clock advances one frame "
           "per frame\n"
           "  --frames N            stop after N frames (headless)\n"
           "  --script FILE         scripted touches and keys (headless), one event a line\n"
           "  --screenshot FILE     write a PNG of the last frame\n"
           "  --demo                the engine's demo scene instead of the game\n"
           "  --seed N              seed of the random generator\n"
           "  --start-time MS       wall-clock milliseconds at start (virtual clock)\n"
           "  --date YYYYMMDD       the local date (virtual clock)\n"
           "  --save-dir DIR        where the save lives\n"
           "  --resources DIR       the resource root\n"
           "  --lang zh|en          the language of the texts (default: the setting, else the "
           "system's; headless: zh)\n"
           "  --gallery             the widget gallery (a developer tool) instead of the game\n"
           "  --menu                start on the main menu (a developer tool)\n"
           "  --run N|endless       play campaign level N (0 the tutorial map, 101 the award "
           "map) or the endless mode at once, without the menus or stamina\n"
           "  --role R              the role of a --run (1, 2 or 3; default the stored one)\n"
           "  --dump FILE           write the state after the last frame as JSON\n"
           "  --autoplay            a player plays every run (play-testing); it takes the "
           "offers and plays on\n"
           "  --decline-offers      the autoplay declines every offer (revival, supply): it buys "
           "nothing\n"
           "  --autoplay-skill S    how well the autoplay plays: novice, average or expert "
           "(default)\n"
           "  --replay FILE         play a recorded run (headless or in a window); the save is not "
           "touched\n"
           "  --speed N             a replay N times as fast (1 to 8) in a window\n"
           "  --help, --version\n";
}

CommandLine CommandLine::parse(int argc, const char* const* argv) {
    CommandLine cl;
    auto fail = [&cl](std::string message) {
        cl.action = Action::Error;
        cl.error = std::move(message);
        return cl;
    };
    LaunchOptions& o = cl.options;
    for (int i = 1; i < argc; ++i) {
        std::string_view arg = argv[i];
        std::string_view name = arg;
        std::string_view inlineValue;
        bool hasInline = false;
        if (size_t eq = arg.find('='); arg.starts_with("--") && eq != std::string_view::npos) {
            name = arg.substr(0, eq);
            inlineValue = arg.substr(eq + 1);
            hasInline = true;
        }
        if (name == "--help" || name == "-h") {
            cl.action = Action::Help;
            return cl;
        }
        if (name == "--version") {
            cl.action = Action::Version;
            return cl;
        }
        if (name == "--headless") {
            o.headless = true;
            continue;
        }
        if (name == "--demo") {
            cl.demo = true;
            continue;
        }
        if (name == "--gallery") {
            cl.gallery = true;
            continue;
        }
        if (name == "--menu") {
            cl.menu = true;
            continue;
        }
        if (name == "--autoplay") {
            cl.autoplay = true;
            continue;
        }
        if (name == "--decline-offers") {
            cl.declineOffers = true;
            continue;
        }
        static constexpr std::string_view kWithValue[] = {
            "--frames",   "--script",         "--seed",       "--start-time", "--date",
            "--save-dir", "--resources",      "--screenshot", "--run",        "--role",
            "--dump",     "--autoplay-skill", "--replay",     "--speed",      "--lang"};
        bool known = false;
        for (auto k : kWithValue) {
            known = known || k == name;
        }
        if (!known) {
            return fail("unknown option \"" + std::string(arg) + "\"");
        }
        std::string_view value = inlineValue;
        if (!hasInline) {
            if (i + 1 >= argc) {
                return fail(std::string(name) + " needs a value");
            }
            value = argv[++i];
        }
        std::string text(value);
        int64_t n = 0;
        if (name == "--frames") {
            if (!parseInt(value, n) || n < 0) {
                return fail("--frames needs a whole number of frames, not \"" + text + "\"");
            }
            o.frames = n;
        } else if (name == "--seed") {
            if (!parseInt(value, n)) {
                return fail("--seed needs a whole number, not \"" + text + "\"");
            }
            o.seed = n;
        } else if (name == "--start-time") {
            if (!parseInt(value, n)) {
                return fail("--start-time needs milliseconds, not \"" + text + "\"");
            }
            if (n < Clock::kEarliestMillis || n > Clock::kLatestMillis) {
                return fail("--start-time needs milliseconds the clock can hold, from " +
                            std::to_string(Clock::kEarliestMillis) + " to " +
                            std::to_string(Clock::kLatestMillis) +
                            " (the years 1 to 9999), not \"" + text + "\"");
            }
            o.startTimeMillis = n;
        } else if (name == "--date") {
            Date d;
            if (!parseDate(value, d)) {
                return fail("--date needs a date as YYYYMMDD, not \"" + text + "\"");
            }
            o.date = d;
        } else if (name == "--run") {
            if (value == "endless") {
                cl.run = RunRequest{true, 0};
            } else if (!parseInt(value, n) || n < 0 || n > 99999) {
                return fail("--run needs a level number or \"endless\", not \"" + text + "\"");
            } else {
                cl.run = RunRequest{false, static_cast<int>(n)};
            }
        } else if (name == "--autoplay-skill") {
            if (!Autoplay::skillNamed(value)) {
                return fail("--autoplay-skill needs novice, average or expert, not \"" + text +
                            "\"");
            }
            cl.autoplaySkill = text;
        } else if (name == "--speed") {
            if (!parseInt(value, n) || n < 1 || n > 8) {
                return fail("--speed needs a whole number from 1 to 8, not \"" + text + "\"");
            }
            cl.speed = static_cast<int>(n);
        } else if (name == "--role") {
            if (!parseInt(value, n) || n < 1 || n > 3) {
                return fail("--role needs 1, 2 or 3, not \"" + text + "\"");
            }
            cl.role = static_cast<int>(n);
        } else if (name == "--lang") {
            if (value != "zh" && value != "en") {
                return fail("--lang needs zh or en, not \"" + text + "\"");
            }
            o.language = text;
        } else if (text.empty()) {
            return fail(std::string(name) + " needs a value");
        } else if (name == "--dump") {
            cl.dumpPath = text;
        } else if (name == "--replay") {
            cl.replayPath = text;
        } else if (name == "--script") {
            o.scriptPath = text;
        } else if (name == "--save-dir") {
            o.saveDir = text;
        } else if (name == "--resources") {
            o.resourceDir = text;
        } else {
            o.screenshotPath = text;
        }
    }
    if (!cl.replayPath.empty() &&
        (cl.run || cl.menu || cl.demo || cl.gallery || cl.autoplay || !o.scriptPath.empty())) {
        return fail(
            "--replay plays the recorded run alone: no --run, --menu, --demo, --gallery, "
            "--autoplay or --script with it");
    }
    if (cl.speed != 1 && cl.replayPath.empty()) {
        return fail("--speed needs --replay");
    }
    if (o.headless && o.frames < 0 && cl.replayPath.empty()) {
        return fail("--headless needs --frames N");
    }
    if (cl.role && !cl.run) {
        return fail("--role needs --run");
    }
    if (cl.run && (cl.demo || cl.gallery)) {
        return fail("--run plays the game, not the demo or the gallery");
    }
    if (cl.declineOffers && !cl.autoplay) {
        return fail("--decline-offers needs --autoplay");
    }
    if (cl.autoplaySkill != "expert" && !cl.autoplay) {
        return fail("--autoplay-skill needs --autoplay");
    }
    if (cl.autoplay && (cl.demo || cl.gallery)) {
        return fail("--autoplay plays the game, not the demo or the gallery");
    }
    if (!cl.dumpPath.empty() && (cl.demo || cl.gallery)) {
        return fail("--dump writes the game's state, not the demo's or the gallery's");
    }
    return cl;
}

}  // namespace ld
