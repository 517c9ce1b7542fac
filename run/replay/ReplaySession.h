#pragma once

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/app/FrameTap.h"
#include "run/replay/Replay.h"

/// Records every run the game plays into the save folder's "replays/", or plays one replay
/// back: the run scene tells it when a run begins and ends, and the frame loop hands it every
/// frame's input and clock (a FrameTap). Recording keeps the newest `keep` replays and the
/// best run of each campaign level ("best-level-N.ldreplay": the targets reached in the
/// fewest frames). Playing back puts the recorded run's start back (clock, date, random
/// generator, profile, save, keys) when its run scene is made, then feeds its frames; the
/// save it plays on is the caller's throwaway one.
class ReplaySession : public ld::FrameTap {
public:
    static constexpr const char* kFolder = "replays";
    static constexpr const char* kSuffix = ".ldreplay";

    struct Recording {
        std::filesystem::path folder;  // where replays go
        int keep = 20;
        Replay::Autoplay autoplay;  // the autoplay playing the runs, if on
    };
    /// Starts recording every run from now on.
    static void record(Recording options);
    struct Playback {
        /// Where the replay was read: a ghost is raced from the best run beside it.
        std::filesystem::path file;
        /// A window's playback: Space or P pauses and resumes it.
        bool pausable = false;
    };
    /// Plays `replay` back; its run starts when the game's next run scene is made.
    static void play(Replay replay, Playback options);
    /// Stops whatever it does (a recording under way is ended as "ended").
    static void stop();
    [[nodiscard]] static ReplaySession* current();

    /// Hooks of the run scene: a run is about to be built, a run's scene is gone (after its
    /// counters were stored).
    static void runStarting();
    /// Before the run's counters are stored (and cleared), and after.
    static void runEnding();
    static void runEnded();
    /// Playback: the profile, the save and the keys as the recorded run found them (the run
    /// puts them back again, with the clock and the generator, when its scene is made).
    static void prepare();

    /// The hash of the rule content (tables and maps) the game plays with.
    [[nodiscard]] static std::string contentHash();
    /// The save's values as a replay keeps them, and back.
    static void snapshotStore(Replay& replay);
    static void restoreStore(const Replay& replay);

    // Playback.
    /// The run's end was reached (or the replay ran out): what the playback found.
    [[nodiscard]] bool finished() const { return m_finished; }
    [[nodiscard]] const std::optional<Replay::Outcome>& playedOutcome() const { return m_played; }
    [[nodiscard]] const Replay& replay() const { return m_replay; }
    [[nodiscard]] const std::filesystem::path& file() const { return m_file; }
    [[nodiscard]] bool playbackPaused() const { return m_paused; }

    /// While a playback is paused the frame is drawn but the game does not step.
    [[nodiscard]] bool holding() const override { return m_paused; }

    void frame(std::vector<ld::InputEvent>& input, float& dt) override;
    ~ReplaySession() override;

private:
    enum class Mode { Record, Play };
    explicit ReplaySession(Mode mode) : m_mode(mode) {}

    void startRecording();
    void endRecording(const char* how);
    void startPlayback();
    void recordFrame(const std::vector<ld::InputEvent>& input);
    void playFrame(std::vector<ld::InputEvent>& input, float& dt);
    [[nodiscard]] Replay::Outcome figuresNow(const char* how) const;
    /// The figures taken at the run's end, with the save's state as it is now.
    [[nodiscard]] Replay::Outcome outcomeNow() const;
    void prune();
    /// The best run of a campaign level: its replay, or what goes beside it.
    [[nodiscard]] std::filesystem::path bestOf(int level, const char* suffix) const;

    Mode m_mode;
    Recording m_options;
    Replay m_replay;
    // Recording
    bool m_recording = false;
    std::filesystem::path m_file;
    FILE* m_out = nullptr;
    ReplayChunks m_chunks;
    int64_t m_lastMillis = 0;
    int m_frames = 0;
    int m_deaths = 0;
    bool m_wasDead = false;
    // Playback
    Playback m_playback;
    bool m_paused = false;
    bool m_started = false;
    bool m_finished = false;
    size_t m_next = 0;
    int64_t m_clock = 0;
    std::optional<Replay::Outcome> m_played;
    std::optional<Replay::Outcome> m_figures;  // taken by runEnding
};
