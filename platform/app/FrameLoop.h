#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "platform/app/Backend.h"

namespace ld {

class Application;

/// Drives frames: the clock read (Clock::latch), input (seen by the FrameTap, if one is
/// installed) → Director::runFrame (updates, timers, actions, scene change) →
/// draw → wait. While the director's animation is stopped, input and lifecycle still arrive
/// and time passes, but nothing updates or draws. Going to the background mutes the audio
/// engine and coming back unmutes it, before the application hears of either.
class FrameLoop {
public:
    /// The application receives the lifecycle events; it may be null (tests).
    FrameLoop(Backend& backend, Application* app);

    /// One frame. False once the loop should end (the backend quit or Director::end).
    bool step();
    /// Frames until the end; returns how many ran. `ended` runs after the last frame, within
    /// it: a browser's frames never return here.
    uint64_t run(const std::function<void()>& ended = {});
    /// Frames that ran to their end (stopped ones included).
    [[nodiscard]] uint64_t getFrames() const { return m_frames; }

    /// Delivers one input event the way a frame does (touches and keys to the dispatcher).
    void deliver(const InputEvent& event);

private:
    Backend& m_backend;
    Application* m_app;
    std::vector<InputEvent> m_input;
    float m_dt;
    std::optional<int64_t> m_lastMillis;  // the last frame's reading of the system clock
    uint64_t m_frames = 0;
};

}  // namespace ld
