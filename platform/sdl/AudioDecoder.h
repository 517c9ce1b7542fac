#pragma once

#include <string>
#include <vector>

#include "platform/core/Result.h"

namespace ld {

/// A sound decoded to interleaved float samples in [-1, 1], in the mixer's output format
/// (rate and channels), exactly as the game will play it.
struct DecodedSound {
    int sampleRate = 0;
    int channels = 0;
    std::vector<float> samples;

    [[nodiscard]] size_t frames() const {
        return channels > 0 ? samples.size() / static_cast<size_t>(channels) : 0;
    }
    [[nodiscard]] double seconds() const {
        return sampleRate > 0 ? static_cast<double>(frames()) / sampleRate : 0.0;
    }
};

/// Decodes a whole sound file (MP3, WAV, OGG, ...) through SDL_mixer. When no mixer is open,
/// one is opened on SDL's "dummy" audio driver for the call (44100 Hz, stereo) and closed
/// again, so this works without a sound device. A missing or broken file gives an error
/// naming it.
[[nodiscard]] Result<DecodedSound> decodeSound(const std::string& path);

}  // namespace ld
