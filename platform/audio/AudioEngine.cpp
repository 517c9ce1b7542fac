#include "platform/audio/AudioEngine.h"

#include <algorithm>

namespace ld {
namespace {

std::unique_ptr<AudioEngine>& installed() {
    static std::unique_ptr<AudioEngine> engine = std::make_unique<RecordingAudioEngine>();
    return engine;
}

}  // namespace

AudioEngine& AudioEngine::getInstance() {
    return *installed();
}

void AudioEngine::install(std::unique_ptr<AudioEngine> engine) {
    installed() = engine ? std::move(engine) : std::make_unique<RecordingAudioEngine>();
}

void AudioEngine::setMusicVolume(float volume) {
    m_musicVolume = std::clamp(volume, 0.0f, 1.0f);
    volumesChanged();
}

void AudioEngine::setEffectsVolume(float volume) {
    m_effectsVolume = std::clamp(volume, 0.0f, 1.0f);
    volumesChanged();
}

void AudioEngine::setMuted(bool muted) {
    m_muted = muted;
    volumesChanged();
}

void RecordingAudioEngine::record(Call call) {
    // Half of them go at once, so that keeping them costs little per call.
    if (m_calls.size() >= 2 * kKeptCalls) {
        m_calls.erase(m_calls.begin(), m_calls.begin() + static_cast<std::ptrdiff_t>(kKeptCalls));
    }
    m_calls.push_back(std::move(call));
}

void RecordingAudioEngine::preloadBackgroundMusic(const std::string& file) {
    record({Call::Op::PreloadMusic, file, false, 0});
    if (!isPreloaded(file)) {
        m_preloaded.push_back(file);
    }
}

void RecordingAudioEngine::playBackgroundMusic(const std::string& file, bool loop) {
    record({Call::Op::PlayMusic, file, loop, 0});
    m_music = file;
    m_musicLoops = loop;
}

void RecordingAudioEngine::stopBackgroundMusic() {
    record({Call::Op::StopMusic, {}, false, 0});
    m_music.clear();
}

void RecordingAudioEngine::preloadEffect(const std::string& file) {
    record({Call::Op::PreloadEffect, file, false, 0});
    if (!isPreloaded(file)) {
        m_preloaded.push_back(file);
    }
}

AudioEngine::EffectId RecordingAudioEngine::playEffect(const std::string& file, bool loop) {
    EffectId id = m_nextId++;
    record({Call::Op::PlayEffect, file, loop, id});
    m_playing.push_back({id, file, loop});
    if (m_playing.size() > kMostPlaying) {
        auto oneShot = std::find_if(m_playing.begin(), m_playing.end(),
                                    [](const Playing& p) { return !p.loop; });
        m_playing.erase(oneShot != m_playing.end() ? oneShot : m_playing.begin());
    }
    return id;
}

void RecordingAudioEngine::stopEffect(EffectId id) {
    record({Call::Op::StopEffect, {}, false, id});
    std::erase_if(m_playing, [id](const Playing& p) { return p.id == id; });
}

void RecordingAudioEngine::stopAllEffects() {
    record({Call::Op::StopAllEffects, {}, false, 0});
    m_playing.clear();
}

void RecordingAudioEngine::pauseAll() {
    record({Call::Op::PauseAll, {}, false, 0});
    m_paused = true;
}

void RecordingAudioEngine::resumeAll() {
    record({Call::Op::ResumeAll, {}, false, 0});
    m_paused = false;
}

void RecordingAudioEngine::unloadEffect(const std::string& file) {
    record({Call::Op::UnloadEffect, file, false, 0});
    std::erase_if(m_playing, [&](const Playing& p) { return p.file == file; });
    std::erase(m_preloaded, file);
}

void RecordingAudioEngine::end() {
    record({Call::Op::End, {}, false, 0});
    m_playing.clear();
    m_preloaded.clear();
    m_music.clear();
}

bool RecordingAudioEngine::isEffectPlaying(EffectId id) const {
    return std::any_of(m_playing.begin(), m_playing.end(),
                       [id](const Playing& p) { return p.id == id; });
}

bool RecordingAudioEngine::isPreloaded(const std::string& file) const {
    return std::find(m_preloaded.begin(), m_preloaded.end(), file) != m_preloaded.end();
}

}  // namespace ld
