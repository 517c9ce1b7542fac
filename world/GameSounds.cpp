#include "world/GameSounds.h"

#include "data/UserData.h"
#include "platform/audio/AudioEngine.h"
#include "platform/core/Singleton.h"

#include <cstring>

GameSounds* GameSounds::getInstance() {
    return ld::Singleton<GameSounds>::get([] { return new GameSounds; });
}

void GameSounds::playGameBackgroundMusic(const std::string& file, bool loop) {
    ld::AudioEngine& audio = ld::AudioEngine::getInstance();
    applyVolumes();
    if (UserData::getSoundSettings().music) {
        audio.playBackgroundMusic(file, loop);
    } else {
        audio.stopBackgroundMusic();
    }
}

unsigned GameSounds::playEffectSound(const std::string& file, bool loop) {
    if (!UserData::getSoundSettings().sound) {
        return 0;
    }
    applyVolumes();
    return ld::AudioEngine::getInstance().playEffect(file, loop);
}

unsigned GameSounds::playSound(const std::string& file, bool loop) {
    return playEffectSound(file, loop);
}

void GameSounds::applyVolumes() {
    ld::AudioEngine& audio = ld::AudioEngine::getInstance();
    UserData::SoundSettings settings = UserData::getSoundSettings();
    audio.setMusicVolume(static_cast<float>(settings.musicVolume) / 100);
    audio.setEffectsVolume(static_cast<float>(settings.soundVolume) / 100);
}

const std::string& GameSounds::named(const char* file) {
    // A few dozen names at most: looked up by their text, so any spelling finds its own.
    for (const std::string& n : m_names) {
        if (std::strcmp(n.c_str(), file) == 0) {
            return n;
        }
    }
    m_names.emplace_back(file);
    return m_names.back();
}

unsigned GameSounds::playEffectSound(const char* file, bool loop) {
    return playEffectSound(named(file ? file : ""), loop);
}
