#include "platform/sdl/WindowFrames.h"

#include <chrono>
#include <thread>

namespace ld {

void runWindowFrames(const std::function<bool()>& frame) {
    while (frame()) {
    }
}

void sleepUntilNextFrame(double seconds) {
    std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
}

}  // namespace ld
