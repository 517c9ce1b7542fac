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

    /// Holds the music and every playing effect where they are (the application went to the
    /// background); resumeAll plays them on.
    /// An engine that cannot hold sounds does nothing.
    virtual void pauseAll() {}
    virtual void resumeAll() {}

    /// Stops everything and unloads every sound. The volumes and the mute stay.
    virtual void end() = 0;

    /// Master volumes, 0 (silent) to 1 (as recorded), clamped into that range; they apply at
    /// once to what plays and to what plays later.
    void setMusicVolume(float volume);
    void setEffectsVolume(float volume);
    [[nodiscard]] float getMusicVolume() const { return m_musicVolume; }
    [[nodiscard]] float getEffectsVolume() const { return m_effectsVolume; }
    /// Silences everything while set, keeping the volumes; music and effects go on unheard.
    void setMuted(bool muted);
    [[nodiscard]] bool isMuted() const { return m_muted; }
    /// The volumes as heard: 0 while muted.
    [[nodiscard]] float heardMusicVolume() const { return m_muted ? 0 : m_musicVolume; }
    [[nodiscard]] float heardEffectsVolume() const { return m_muted ? 0 : m_effectsVolume; }

protected:
    /// The heard volumes changed; a device engine passes them on.
    virtual void volumesChanged() {}

private:
    float m_musicVolume = 1;
    float m_effectsVolume = 1;
    bool m_muted = false;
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
            PauseAll,
            ResumeAll,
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
    void pauseAll() override;
    void resumeAll() override;
    void end() override;

    [[nodiscard]] const std::vector<Call>& calls() const { return m_calls; }
    [[nodiscard]] bool isPaused() const { return m_paused; }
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
    bool m_paused = false;
    EffectId m_nextId = 1;
};

}  // namespace ld
