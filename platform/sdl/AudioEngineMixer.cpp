#include "platform/sdl/AudioEngineMixer.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <cmath>

#include "platform/core/Log.h"
#include "platform/files/FileUtils.h"

namespace ld {
namespace {

constexpr int kChannels = 32;

std::string pathOf(const std::string& file) {
    Result<std::filesystem::path> p = FileUtils::getInstance().fullPath(file);
    return p.ok() ? p.value().string() : std::string();
}

// Which device a player hears from is the first thing a sound bug report needs.
void logDevice() {
    int rate = 0;
    int channels = 0;
    Uint16 format = 0;
    Mix_QuerySpec(&rate, &format, &channels);
    std::string device = "default device";
#if SDL_VERSION_ATLEAST(2, 24, 0)
    char* name = nullptr;
    SDL_AudioSpec spec{};
    if (SDL_GetDefaultAudioInfo(&name, &spec, 0) == 0 && name) {
        device = std::string("device \"") + name + "\"";
        SDL_free(name);
    }
#endif
    Log::info(std::string("audio: SDL driver ") + SDL_GetCurrentAudioDriver() + ", " + device +
              ", " + std::to_string(rate) + " Hz, " + std::to_string(channels) + " channels");
}

}  // namespace

std::unique_ptr<MixerAudioEngine> MixerAudioEngine::create(const char* driver) {
    if (driver) {
        SDL_SetHint(SDL_HINT_AUDIODRIVER, driver);
    }
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Log::warning(std::string("no sound: ") + SDL_GetError());
        return nullptr;
    }
    int formats = Mix_Init(MIX_INIT_MP3 | MIX_INIT_OGG);
    if (!(formats & MIX_INIT_MP3)) {
        Log::warning(std::string("SDL_mixer cannot decode MP3: ") + Mix_GetError());
    }
    if (Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) != 0) {
        Log::warning(std::string("no sound: ") + Mix_GetError());
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    logDevice();
    std::unique_ptr<MixerAudioEngine> e(new MixerAudioEngine);
    Mix_AllocateChannels(kChannels);
    e->m_channelOwner.assign(kChannels, 0);
    e->volumesChanged();
    return e;
}

MixerAudioEngine::~MixerAudioEngine() {
    end();
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void MixerAudioEngine::volumesChanged() {
    auto level = [](float v) { return static_cast<int>(std::lround(v * MIX_MAX_VOLUME)); };
    Mix_VolumeMusic(level(heardMusicVolume()));
    // Every channel: an effect started later plays at its channel's volume.
    Mix_Volume(-1, level(heardEffectsVolume()));
}

_Mix_Music* MixerAudioEngine::music(const std::string& file) {
    if (auto it = m_music.find(file); it != m_music.end()) {
        return it->second;
    }
    std::string path = pathOf(file);
    Mix_Music* m = path.empty() ? nullptr : Mix_LoadMUS(path.c_str());
    if (!m) {
        Log::error("cannot load music " + file + ": " +
                   (path.empty() ? "bad name" : Mix_GetError()));
    }
    m_music[file] = m;  // a failure is remembered, so it is reported once
    return m;
}

Mix_Chunk* MixerAudioEngine::chunk(const std::string& file) {
    if (auto it = m_chunks.find(file); it != m_chunks.end()) {
        return it->second;
    }
    std::string path = pathOf(file);
    Mix_Chunk* c = path.empty() ? nullptr : Mix_LoadWAV(path.c_str());
    if (!c) {
        Log::error("cannot load sound " + file + ": " +
                   (path.empty() ? "bad name" : Mix_GetError()));
    }
    m_chunks[file] = c;
    return c;
}

void MixerAudioEngine::preloadBackgroundMusic(const std::string& file) {
    (void)music(file);
}

void MixerAudioEngine::playBackgroundMusic(const std::string& file, bool loop) {
    if (Mix_Music* m = music(file)) {
        Mix_PlayMusic(m, loop ? -1 : 1);
    }
}

void MixerAudioEngine::stopBackgroundMusic() {
    Mix_HaltMusic();
}

bool MixerAudioEngine::isBackgroundMusicPlaying() const {
    return Mix_PlayingMusic() != 0;
}

void MixerAudioEngine::preloadEffect(const std::string& file) {
    (void)chunk(file);
}

AudioEngine::EffectId MixerAudioEngine::playEffect(const std::string& file, bool loop) {
    Mix_Chunk* c = chunk(file);
    if (!c) {
        return 0;
    }
    int channel = Mix_PlayChannel(-1, c, loop ? -1 : 0);
    if (channel < 0 || channel >= static_cast<int>(m_channelOwner.size())) {
        return 0;  // every channel busy: the effect is dropped
    }
    EffectId id = m_nextId++;
    m_channelOwner[static_cast<size_t>(channel)] = id;
    return id;
}

void MixerAudioEngine::stopEffect(EffectId id) {
    if (id == 0) {
        return;
    }
    for (size_t ch = 0; ch < m_channelOwner.size(); ++ch) {
        if (m_channelOwner[ch] == id) {
            Mix_HaltChannel(static_cast<int>(ch));
            m_channelOwner[ch] = 0;
        }
    }
}

bool MixerAudioEngine::isEffectPlaying(EffectId id) const {
    for (size_t ch = 0; ch < m_channelOwner.size(); ++ch) {
        if (id != 0 && m_channelOwner[ch] == id) {
            return Mix_Playing(static_cast<int>(ch)) != 0;
        }
    }
    return false;
}

void MixerAudioEngine::stopAllEffects() {
    Mix_HaltChannel(-1);
    std::fill(m_channelOwner.begin(), m_channelOwner.end(), 0);
}

void MixerAudioEngine::pauseAll() {
    Mix_PauseMusic();
    Mix_Pause(-1);
}

void MixerAudioEngine::resumeAll() {
    Mix_ResumeMusic();
    Mix_Resume(-1);
}

void MixerAudioEngine::unloadEffect(const std::string& file) {
    auto it = m_chunks.find(file);
    if (it == m_chunks.end()) {
        return;
    }
    if (it->second) {
        // A chunk must not be freed while a channel still plays it.
        for (int ch = 0; ch < static_cast<int>(m_channelOwner.size()); ++ch) {
            if (Mix_GetChunk(ch) == it->second) {
                Mix_HaltChannel(ch);
                m_channelOwner[static_cast<size_t>(ch)] = 0;
            }
        }
        Mix_FreeChunk(it->second);
    }
    m_chunks.erase(it);
}

void MixerAudioEngine::end() {
    Mix_HaltMusic();
    stopAllEffects();
    for (auto& [file, m] : m_music) {
        if (m) {
            Mix_FreeMusic(m);
        }
    }
    m_music.clear();
    for (auto& [file, c] : m_chunks) {
        if (c) {
            Mix_FreeChunk(c);
        }
    }
    m_chunks.clear();
}

}  // namespace ld
