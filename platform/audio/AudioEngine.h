#pragma once

#include <memory>
#include <string>
#include <vector>

namespace ld {

/// Background music and sound effects. Files are game names ("sounds/uiclick.mp3"). One
/// engine is installed at a time: the windowed backend installs the SDL_mixer one; until
/// then (headless runs, tests) a recording engine that plays nothing keeps every call.
class AudioEngine {
public:
    /// Identifies one playing effect; 0 is never a valid id.
    using EffectId = unsigned;

    virtual ~AudioEngine() = default;

    [[nodiscard]] static AudioEngine& getInstance();
    /// Makes this engine the one in use; null puts a fresh recording engine back.
    static void install(std::unique_ptr<AudioEngine> engine);

    virtual void preloadBackgroundMusic(const std::string& file) = 0;
    /// Replaces whatever music plays; with loop it starts over at its end, else it plays once.
    virtual void playBackgroundMusic(const std::string& file, bool loop) = 0;
    virtual void stopBackgroundMusic() = 0;
    [[nodiscard]] virtual bool isBackgroundMusicPlaying() const = 0;

    virtual void preloadEffect(const std::string& file) = 0;
    /// Starts an effect; returns its id, or 0 when it could not play (reported in the log).
    virtual EffectId playEffect(const std::string& file, bool loop = false) = 0;
    /// Stops that effect; an id that ended or never was is ignored.
    virtual void stopEffect(EffectId id) = 0;
    virtual void stopAllEffects() = 0;
    virtual void unloadEffect(const std::string& file) = 0;

    /// Stops everything and unloads every sound.
    virtual void end() = 0;
};

/// Plays nothing and keeps every call, for headless runs and tests. Effects it starts keep
/// playing until stopped (there is no clock in here to end them). So that a headless run of
/// hours keeps its memory, it keeps the newest kKeptCalls calls (at least) and, as a mixer's
/// channels do, lets at most kMostPlaying effects play at once: the oldest one-shot goes first.
class RecordingAudioEngine : public AudioEngine {
public:
    static constexpr size_t kKeptCalls = 4096;
    static constexpr size_t kMostPlaying = 64;

    struct Call {
        enum class Op {
            PreloadMusic,
            PlayMusic,
            StopMusic,
            PreloadEffect,
            PlayEffect,
            StopEffect,
            StopAllEffects,
            UnloadEffect,
            End,
        };
        Op op;
        std::string file;
        bool loop = false;
        EffectId id = 0;
        bool operator==(const Call&) const = default;
    };

    void preloadBackgroundMusic(const std::string& file) override;
    void playBackgroundMusic(const std::string& file, bool loop) override;
    void stopBackgroundMusic() override;
    [[nodiscard]] bool isBackgroundMusicPlaying() const override { return !m_music.empty(); }
    void preloadEffect(const std::string& file) override;
    EffectId playEffect(const std::string& file, bool loop = false) override;
    void stopEffect(EffectId id) override;
    void stopAllEffects() override;
    void unloadEffect(const std::string& file) override;
    void end() override;

    [[nodiscard]] const std::vector<Call>& calls() const { return m_calls; }
    void clearCalls() { m_calls.clear(); }
    /// The music playing, empty when none.
    [[nodiscard]] const std::string& currentMusic() const { return m_music; }
    [[nodiscard]] bool isMusicLooping() const { return m_musicLoops; }
    [[nodiscard]] bool isEffectPlaying(EffectId id) const;
    [[nodiscard]] size_t playingEffectCount() const { return m_playing.size(); }
    [[nodiscard]] bool isPreloaded(const std::string& file) const;

private:
    struct Playing {
        EffectId id;
        std::string file;
        bool loop;
    };
    void record(Call call);
    std::vector<Call> m_calls;
    std::vector<Playing> m_playing;
    std::vector<std::string> m_preloaded;
    std::string m_music;
    bool m_musicLoops = false;
    EffectId m_nextId = 1;
};

}  // namespace ld
