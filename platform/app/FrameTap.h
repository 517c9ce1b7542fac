#pragma once

#include <vector>

#include "platform/app/Backend.h"

namespace ld {

/// Sees, and may change, what drives each frame before it runs: the input that arrived and
/// the seconds the frame advances the game by (its time is Clock's, read once a frame).
/// Replays record through it and play back through it. One is installed at a time; the
/// installer keeps it alive and uninstalls it.
class FrameTap {
public:
    virtual ~FrameTap() = default;
    virtual void frame(std::vector<InputEvent>& input, float& dt) = 0;
    /// True to draw this frame without stepping the game (a paused playback).
    [[nodiscard]] virtual bool holding() const { return false; }

    static void install(FrameTap* tap) { s_installed = tap; }
    [[nodiscard]] static FrameTap* installed() { return s_installed; }

private:
    static inline FrameTap* s_installed = nullptr;
};

}  // namespace ld
