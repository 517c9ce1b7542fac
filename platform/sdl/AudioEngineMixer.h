#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/audio/AudioEngine.h"

struct Mix_Chunk;
struct _Mix_Music;

namespace ld {

/// Plays through SDL_mixer (MP3, OGG and WAV). Sounds are decoded once and kept until
/// unloaded or end(). A file that is missing or does not decode is reported once, naming
/// it, and then stays silent.
class MixerAudioEngine : public AudioEngine {
public:
    /// Opens the sound device (SDL's audio driver `driver`, or the default one); null, with
    /// the reason logged, when there is none.
    static std::unique_ptr<MixerAudioEngine> create(const char* driver = nullptr);
    ~MixerAudioEngine() override;

    void preloadBackgroundMusic(const std::string& file) override;
    void playBackgroundMusic(const std::string& file, bool loop) override;
    void stopBackgroundMusic() override;
    [[nodiscard]] bool isBackgroundMusicPlaying() const override;
    void preloadEffect(const std::string& file) override;
    EffectId playEffect(const std::string& file, bool loop = false) override;
    void stopEffect(EffectId id) override;
    void stopAllEffects() override;
    void unloadEffect(const std::string& file) override;
    void pauseAll() override;
    void resumeAll() override;
    void end() override;

    /// Whether the effect still sounds.
    [[nodiscard]] bool isEffectPlaying(EffectId id) const;

protected:
    void volumesChanged() override;

private:
    MixerAudioEngine() = default;
    _Mix_Music* music(const std::string& file);
    Mix_Chunk* chunk(const std::string& file);

    std::map<std::string, _Mix_Music*> m_music;
    std::map<std::string, Mix_Chunk*> m_chunks;
    // Which effect each mixer channel plays last; a reused channel forgets the old id.
    std::vector<EffectId> m_channelOwner;
    EffectId m_nextId = 1;
};

}  // namespace ld
