#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/app/Backend.h"
#include "platform/core/Clock.h"
#include "platform/core/Result.h"

/// A recorded run: what it started from and, frame by frame, how far the clock moved and the
/// input that reached the game. The file format (README "Replays"): a text header, one
/// "name value" a line up to the line "frames", then binary chunks of up to 32 frames each,
/// appended as the run goes (a killed game leaves every whole chunk readable), then an end
/// record with the outcome.
struct Replay {
    static constexpr int kFormat = 2;
    /// The oldest format this game still reads (its clock steps were coded otherwise).
    static constexpr int kOldestFormat = 1;
    static constexpr const char* kMagic = "lantern-dash replay";
    static constexpr int kChunkFrames = 32;

    std::string game;            // the recording game's version and commit
    std::string content;         // hash of the tables and maps it played with
    std::string kind = "level";  // level, endless or tutorial
    int level = 0;
    int64_t startMillis = 0;  // the clock when the run began
    int64_t startFrame = 0;   // the process's frames before the run's first one
    ld::Date date;
    uint64_t random = 0;       // the generator's state then
    bool dtFromClock = false;  // a window's frames advance by the clock; else by `interval`
    double interval = 1.0 / 32;
    struct Autoplay {
        bool on = false;
        int64_t seed = 0;
        std::string skill = "expert";
        bool declineOffers = false;
    } autoplay;
    std::vector<std::pair<std::string, std::string>> role;  // the profile's fields
    struct Stored {
        std::string key;
        char type = 'i';  // b, i or s
        std::string value;
    };
    std::vector<Stored> store;          // the save's values when the run began
    std::vector<std::string> bindings;  // the run's keys, as bindings.conf lines

    struct Frame {
        int clockStep = 0;  // ms since the frame before (the first: since startMillis)
        std::vector<ld::InputEvent> input;
    };
    std::vector<Frame> frames;

    struct Outcome {
        std::string how;  // reached, died, missed, ended
        int frames = 0;
        int distance = 0;
        int score = 0;
        int kills = 0;
        int elites = 0;
        int redBag = 0;
        int deaths = 0;
        uint64_t state = 0;  // hash of the save and the run's figures at the end
        bool operator==(const Outcome&) const = default;
    };
    /// Absent when the recording game was killed before the run ended.
    std::optional<Outcome> outcome;

    /// The header's text, up to and with the line "frames".
    [[nodiscard]] std::string header() const;
    /// The whole file.
    [[nodiscard]] std::string encode() const;
    [[nodiscard]] static ld::Result<Replay> decode(std::string_view bytes, const std::string& name);
    [[nodiscard]] static ld::Result<Replay> load(const std::string& path);
    /// The outcome's record, as the file's end holds it.
    [[nodiscard]] static std::string outcomeLine(const Outcome& o);
};

/// A run's clock steps, coded as where each frame's clock stands against the schedule a
/// window's pacer keeps (31.25 ms a frame, its deadlines fixed): a frame woken late shows as
/// its own lateness, not as a long step and a short one after it, so a busy machine's steps of
/// 27 to 38 ms take a few bits each. Both sides keep the run's clock so far.
class ClockSteps {
public:
    /// Appends a chunk's steps.
    void encode(const std::vector<Replay::Frame>& frames, std::string& out);
    /// Reads a chunk's `steps.size()` steps at `at` (of a file of `format`); on broken bytes
    /// false, with what is wrong.
    bool decode(std::string_view bytes, size_t& at, int format, std::vector<int>& steps,
                std::string& what);

private:
    int64_t m_elapsed = 0;  // ms from the run's start to the last frame coded
    int64_t m_frames = 0;
    int64_t m_least = 0;  // the chunk before's least lateness
    std::vector<int64_t> m_late;
};

/// Writes frames as chunks of up to 32: a recording appends each chunk to its file as soon as
/// it is whole.
class ReplayChunks {
public:
    /// Takes one frame; true when a chunk is whole (take it with flush()).
    bool add(int clockStep, const std::vector<ld::InputEvent>& input);
    /// The bytes of the frames taken since the last flush (nothing when none); good until the
    /// next call.
    [[nodiscard]] const std::string& flush();

private:
    std::vector<Replay::Frame> m_pending;
    std::string m_bytes;
    std::string m_timing;
    ClockSteps m_clock;
    std::vector<std::string> m_keys;  // names sent so far, by index
    std::string m_lastTiming;
    size_t m_lastCount = 0;
};
