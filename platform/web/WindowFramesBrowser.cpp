#include <emscripten.h>
#include <emscripten/html5.h>

#include "platform/core/Log.h"
#include "platform/scene/Director.h"
#include "platform/sdl/SdlInput.h"
#include "platform/sdl/WindowFrames.h"

namespace ld {
namespace {

struct Frames {
    std::function<bool()> frame;
    double due = -1;
};

Frames& frames() {
    static Frames f;
    return f;
}

// The page's animation frame comes at the display's rate, faster than the game's 32 frames a
// second: only a frame that is due runs, on a grid so that lateness does not add up.
void onAnimationFrame() {
    Frames& f = frames();
    double now = emscripten_get_now() / 1000.0;
    double interval = Director::getInstance()->getAnimationInterval();
    if (f.due < 0) {
        f.due = now;
    }
    // A few milliseconds early is on time: a 60 Hz display would otherwise skip a frame.
    if (now < f.due - 0.004) {
        return;
    }
    f.due += interval;
    if (now > f.due + 4 * interval) {
        f.due = now + interval;
    }
    if (!f.frame()) {
        emscripten_cancel_main_loop();
        Log::info("the game has ended");
        // The store is closed by now: the page copies the folded file and says the game is over.
        EM_ASM({
            if (Module.lanternEnded)
                Module.lanternEnded();
        });
    }
}

// A hidden page is a phone's app gone to the background: the game hears it as SDL's mobile
// lifecycle events (the page gets no animation frames until it is shown again, and then both
// arrive).
EM_BOOL onVisibility(int, const EmscriptenVisibilityChangeEvent* e, void*) {
    queueAppVisibility(e->hidden);
    return EM_FALSE;
}

}  // namespace

void runWindowFrames(const std::function<bool()>& frame) {
    frames().frame = frame;
    emscripten_set_visibilitychange_callback(nullptr, EM_FALSE, onVisibility);
    // Never returns: the browser keeps this stack, so the caller's objects live on.
    emscripten_set_main_loop(onAnimationFrame, 0, 1);
}

void sleepUntilNextFrame(double) {}

}  // namespace ld
