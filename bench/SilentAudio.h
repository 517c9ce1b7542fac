#pragma once

#include <string>

#include "platform/audio/AudioEngine.h"

// Plays nothing and keeps nothing: the recording engine of headless runs keeps every call,
// which would be the bench's allocations and time, not the game's.
class SilentAudio : public ld::AudioEngine {
public:
    void preloadBackgroundMusic(const std::string&) override {}
    void playBackgroundMusic(const std::string&, bool) override {}
    void stopBackgroundMusic() override {}
    [[nodiscard]] bool isBackgroundMusicPlaying() const override { return false; }
    void preloadEffect(const std::string&) override {}
    EffectId playEffect(const std::string&, bool) override { return 1; }
    void stopEffect(EffectId) override {}
    void stopAllEffects() override {}
    void unloadEffect(const std::string&) override {}
    void end() override {}
};
