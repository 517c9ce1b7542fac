#include "world/GameSounds.h"

#include "data/UserData.h"
#include "platform/audio/AudioEngine.h"

GameSounds* GameSounds::getInstance() {
    static GameSounds instance;
    return &instance;
}

void GameSounds::playGameBackgroundMusic(const std::string& file, bool loop) {
    ld::AudioEngine& audio = ld::AudioEngine::getInstance();
    if (UserData::getMusic()) {
        audio.playBackgroundMusic(file, loop);
    } else {
        audio.stopBackgroundMusic();
    }
}

unsigned GameSounds::playEffectSound(const std::string& file, bool loop) {
    if (!UserData::getSound()) {
        return 0;
    }
    return ld::AudioEngine::getInstance().playEffect(file, loop);
}

unsigned GameSounds::playSound(const std::string& file, bool loop) {
    return playEffectSound(file, loop);
}
