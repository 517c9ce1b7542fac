#include "platform/headless/Script.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>

#include "platform/app/KeyNames.h"
#include "platform/core/Numbers.h"
#include "platform/core/TextLines.h"
#include "platform/files/FileUtils.h"

namespace ld {
namespace {

std::vector<std::string_view> tokens(std::string_view line) {
    std::vector<std::string_view> out;
    size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t' || line[i] == '\r')) {
            ++i;
        }
        size_t start = i;
        while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r') {
            ++i;
        }
        if (i > start) {
            out.push_back(line.substr(start, i - start));
        }
    }
    return out;
}

template <class T>
bool parseNumber(std::string_view s, T& out) {
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc() && end == s.data() + s.size();
}

bool parseCoordinate(std::string_view s, float& out) {
    double v = 0;
    auto [end, ec] = parseDouble(s.data(), s.data() + s.size(), v);
    if (ec != std::errc() || end != s.data() + s.size() || !std::isfinite(v)) {
        return false;
    }
    out = static_cast<float>(v);
    return true;
}

// The one pad a script plays with.
constexpr int32_t kScriptPad = 0;

std::optional<std::string> parsePad(const std::vector<std::string_view>& t,
                                    std::vector<PadEvent>& out) {
    using T = PadEvent::Type;
    if (t.size() == 3 && t[2] == "unplug") {
        out.push_back({T::Removed, kScriptPad, PadButton::Other, 0});
        return std::nullopt;
    }
    if (t.size() >= 3 && t[2] == "stick") {
        float x = 0;
        float y = 0;
        if (t.size() != 5 || !parseCoordinate(t[3], x) || !parseCoordinate(t[4], y) ||
            std::abs(x) > 1 || std::abs(y) > 1) {
            return "expected \"pad stick X Y\", each from -1 to 1";
        }
        auto axis = [](float v) { return static_cast<int>(std::lround(v * 32767)); };
        out.push_back({T::StickX, kScriptPad, PadButton::Other, axis(x)});
        out.push_back({T::StickY, kScriptPad, PadButton::Other, axis(y)});
        return std::nullopt;
    }
    static constexpr std::pair<std::string_view, PadButton> kButtons[] = {
        {"a", PadButton::A},        {"b", PadButton::B},         {"x", PadButton::X},
        {"y", PadButton::Y},        {"start", PadButton::Start}, {"back", PadButton::Back},
        {"up", PadButton::Up},      {"down", PadButton::Down},   {"left", PadButton::Left},
        {"right", PadButton::Right}};
    if (t.size() != 4 || (t[3] != "down" && t[3] != "up")) {
        return std::string("expected \"pad BUTTON down|up\", \"pad stick X Y\" or \"pad unplug\"");
    }
    for (const auto& [name, button] : kButtons) {
        if (t[2] == name) {
            out.push_back({t[3] == "down" ? T::ButtonDown : T::ButtonUp, kScriptPad, button, 0});
            return std::nullopt;
        }
    }
    return "unknown pad button \"" + std::string(t[2]) +
           "\" (a, b, x, y, start, back, up, down, left, right)";
}

// A key the game has no name for would press nothing, silently.
std::optional<std::string> checkKeyName(std::string_view name) {
    // The mouse wheel's turns, which SdlInput sends as keys.
    if (name == "wheel_up" || name == "wheel_down") {
        return std::nullopt;
    }
    std::string known = KeyNames::find(name);
    if (known == name) {
        return std::nullopt;
    }
    if (known.empty()) {
        return "no key is called \"" + std::string(name) +
               "\" (space, enter, escape, a … z, 0 … 9, left, f1, left_shift, pad_a, …)";
    }
    return "no key is called \"" + std::string(name) + "\"; the game calls it \"" + known + "\"";
}

}  // namespace

Result<Script> Script::parse(std::string_view text, const std::string& fileName) {
    Script script;
    script.fileName = fileName;
    // The second halves of presses and taps, each before the lines of its frame.
    std::vector<Entry> ups;
    int taps = 0;
    auto flushUps = [&](int64_t beforeFrame) {
        auto due = std::stable_partition(ups.begin(), ups.end(),
                                         [&](const Entry& u) { return u.frame > beforeFrame; });
        for (auto it = due; it != ups.end(); ++it) {
            script.entries.push_back(std::move(*it));
        }
        ups.erase(due, ups.end());
    };
    std::vector<int> down;  // touches that are down
    int64_t lastFrame = 1;
    CommentedLines lines(text);
    for (std::string_view line; lines.next(line);) {
        const int lineNo = lines.number();
        auto t = tokens(line);
        if (t.empty()) {
            continue;
        }
        auto fail = [&](const std::string& message) -> Result<Script> {
            return LoadError{fileName, lineNo, message};
        };
        Entry e;
        e.frame = 0;
        e.line = lineNo;
        if (!parseNumber(t[0], e.frame)) {
            return fail("expected a frame number, found \"" + std::string(t[0]) + "\"");
        }
        if (e.frame < 1) {
            return fail("frame numbers start at 1");
        }
        if (e.frame < lastFrame) {
            return fail("frame " + std::to_string(e.frame) + " comes after frame " +
                        std::to_string(lastFrame));
        }
        lastFrame = e.frame;
        flushUps(e.frame);
        if (t.size() < 2) {
            return fail(
                "expected down, move, up, key, press, tap, pad, background or foreground after "
                "the frame");
        }
        std::string_view verb = t[1];
        if ((verb == "press" || verb == "tap") && e.frame == INT64_MAX) {
            return fail("a " + std::string(verb) + " comes up in the next frame, and " +
                        std::to_string(e.frame) + " is the last frame there is");
        }
        if (verb == "down" || verb == "move" || verb == "up") {
            if (t.size() != 5) {
                return fail("expected \"" + std::string(verb) + " ID X Y\"");
            }
            if (!parseNumber(t[2], e.event.touchId) || e.event.touchId < 0) {
                return fail("bad touch id \"" + std::string(t[2]) + "\"");
            }
            // Above them are the taps' own, which a script's touch would collide with.
            if (e.event.touchId >= kTapTouchBase) {
                return fail("touch ids go from 0 to " + std::to_string(kTapTouchBase - 1) +
                            ", not " + std::string(t[2]));
            }
            if (!parseCoordinate(t[3], e.event.location.x) ||
                !parseCoordinate(t[4], e.event.location.y)) {
                return fail("bad touch position \"" + std::string(t[3]) + " " + std::string(t[4]) +
                            "\"");
            }
            auto it = std::find(down.begin(), down.end(), e.event.touchId);
            bool isDown = it != down.end();
            std::string id = std::to_string(e.event.touchId);
            if (verb == "down") {
                if (isDown) {
                    return fail("touch " + id + " is already down");
                }
                down.push_back(e.event.touchId);
                e.event.kind = InputEvent::Kind::TouchDown;
            } else if (!isDown) {
                return fail("touch " + id + " is not down");
            } else if (verb == "move") {
                e.event.kind = InputEvent::Kind::TouchMove;
            } else {
                down.erase(it);
                e.event.kind = InputEvent::Kind::TouchUp;
            }
        } else if (verb == "key") {
            if (t.size() != 4 || (t[3] != "down" && t[3] != "up")) {
                return fail("expected \"key NAME down|up\"");
            }
            if (auto error = checkKeyName(t[2])) {
                return fail(*error);
            }
            e.event.kind = t[3] == "down" ? InputEvent::Kind::KeyDown : InputEvent::Kind::KeyUp;
            e.event.key = std::string(t[2]);
        } else if (verb == "pad") {
            if (auto error = parsePad(t, e.pad)) {
                return fail(*error);
            }
        } else if (verb == "press") {
            if (t.size() != 3) {
                return fail("expected \"press NAME\"");
            }
            if (auto error = checkKeyName(t[2])) {
                return fail(*error);
            }
            e.event.kind = InputEvent::Kind::KeyDown;
            e.event.key = std::string(t[2]);
            Entry up = e;
            up.frame = e.frame + 1;
            up.event.kind = InputEvent::Kind::KeyUp;
            ups.push_back(std::move(up));
        } else if (verb == "tap") {
            if (t.size() != 4) {
                return fail("expected \"tap WINDOW BUTTON\"");
            }
            e.event.kind = InputEvent::Kind::TouchDown;
            e.event.touchId = kTapTouchBase + taps++;
            e.tapWindow = std::string(t[2]);
            e.tapButton = std::string(t[3]);
            Entry up = e;
            up.frame = e.frame + 1;
            up.event.kind = InputEvent::Kind::TouchUp;
            up.tapWindow.clear();
            up.tapButton.clear();
            up.tapUp = true;
            ups.push_back(std::move(up));
        } else if (verb == "background" || verb == "foreground") {
            if (t.size() != 2) {
                return fail("nothing may follow \"" + std::string(verb) + "\"");
            }
            e.event.kind =
                verb == "background" ? InputEvent::Kind::Background : InputEvent::Kind::Foreground;
        } else {
            return fail("unknown event \"" + std::string(verb) + "\"");
        }
        script.entries.push_back(std::move(e));
    }
    flushUps(INT64_MAX);
    return script;
}

Result<Script> Script::load(const std::string& path) {
    auto text = FileUtils::readSmallFile(path, kMaxBytes);
    if (!text) {
        return LoadError{path, 0, "cannot use the script: " + text.error().message};
    }
    return parse(text.value(), path);
}

}  // namespace ld
