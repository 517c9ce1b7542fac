#include <cstddef>
#include <cstdint>
#include <set>
#include <string>

#include "Promises.h"
#include "platform/app/KeyNames.h"
#include "platform/headless/Script.h"

namespace {

using Kind = ld::InputEvent::Kind;

bool isKeyName(const std::string& key) {
    return key == "wheel_up" || key == "wheel_down" || ld::KeyNames::find(key) == key;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using fuzz::promise;
    // Script::load refuses longer files before parsing.
    if (size > ld::Script::kMaxBytes) {
        return -1;
    }
    std::string_view text = fuzz::textOf(data, size);
    auto script = ld::Script::parse(text, "fuzz.script");
    if (!script) {
        fuzz::promiseNamed(script.error(), "fuzz.script", text);
        return 0;
    }
    const int lines = fuzz::lineCount(text);
    int64_t frame = 1;
    std::set<int> down;
    for (const ld::Script::Entry& e : script->entries) {
        std::string where = "entry of line " + std::to_string(e.line) + ": ";
        promise(e.line >= 1 && e.line <= lines, where + "no such line");
        promise(e.frame >= frame,
                where + "frame " + std::to_string(e.frame) + " after " + std::to_string(frame));
        frame = e.frame;
        if (!e.pad.empty()) {
            continue;
        }
        const ld::InputEvent& ev = e.event;
        if (ev.kind == Kind::KeyDown || ev.kind == Kind::KeyUp) {
            promise(isKeyName(ev.key), where + "\"" + ev.key + "\" is no key");
        }
        bool tap = ev.touchId >= ld::Script::kTapTouchBase;
        if (ev.kind == Kind::TouchDown) {
            promise(tap == !e.tapButton.empty(), where + "a tap without its button");
            promise(down.insert(ev.touchId).second, where + "a touch down twice");
        } else if (ev.kind == Kind::TouchMove || ev.kind == Kind::TouchUp) {
            promise(down.contains(ev.touchId), where + "a touch that is not down");
            if (ev.kind == Kind::TouchUp) {
                promise(e.tapUp == tap, where + "a tap's up that is not one");
                down.erase(ev.touchId);
            }
        }
    }
    for (int id : down) {
        promise(id < ld::Script::kTapTouchBase, "a tap that never comes up");
    }
    return 0;
}
