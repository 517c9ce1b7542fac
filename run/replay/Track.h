#pragma once

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Result.h"

/// Where the runner was in each simulated frame of a recorded run: what a ghost of the run
/// is drawn from, since a replay holds only the inputs. Kept beside its replay, with the
/// replay's name and kSuffix. The file: the line "lantern-dash track 2", then blocks of up to
/// 32 samples (a second of the run), each sample a few bits of how it differs from what the
/// samples before foretell (see Track.cpp). Written a block at a time as the run goes, so a
/// killed game's track holds the run but for its last second. Format 1 ("lantern-dash track
/// 1 COUNT", then COUNT samples as varint steps) is still read.
struct Track {
    static constexpr const char* kMagic = "lantern-dash track";
    static constexpr int kFormat = 2;
    static constexpr int kBlockSamples = 32;
    static constexpr const char* kSuffix = ".ldtrack";

    struct Sample {
        int x = 0;  // the runner's map position
        int y = 0;
        int distance = 0;  // the run's distance
        int map = 0;       // the map shown
        int pose = 0;      // the runner's picture (Track::poseOf); 0 unknown
        bool operator==(const Sample&) const = default;
    };
    std::vector<Sample> samples;  // one a simulated frame, the first after the run's first

    [[nodiscard]] std::string encode() const;
    [[nodiscard]] static ld::Result<Track> decode(std::string_view bytes, const std::string& name);
    [[nodiscard]] static ld::Result<Track> load(const std::filesystem::path& path);
    /// The body animations a pose names, and a pose's code: 1 + animation * 32 + frame.
    static constexpr const char* kPoses[] = {"paobu1", "paobu2", "paobu3",
                                             "jump",   "fangun", "down"};
    static constexpr int kPoseFrames = 32;
    [[nodiscard]] static int poseOf(std::string_view animation, int frame);
    /// A pose's animation and frame; false for 0 or a code out of range.
    static bool pose(int code, const char*& animation, int& frame);

    /// The track file that goes with a replay file.
    [[nodiscard]] static std::filesystem::path beside(const std::filesystem::path& replay);
};

/// What the samples before foretell of the next; the writer and the reader keep it alike.
struct TrackState {
    Track::Sample last;
    int64_t dx = 0;  // the last step of x
    int64_t dy = 0;  // the last step of y
    int64_t dyBefore = 0;
    size_t count = 0;
};

/// Codes samples as they come, so a long run keeps a byte or less a frame, not the samples;
/// given a file, appends each whole block to it at once.
class TrackWriter {
public:
    TrackWriter() = default;
    TrackWriter(TrackWriter&& other) noexcept;
    TrackWriter& operator=(TrackWriter&& other) noexcept;
    ~TrackWriter();
    /// Writes the file's first line to `out` and from then on every block as it is whole;
    /// the writer closes it (in finish(), or when it goes).
    void writeTo(FILE* out);
    void add(const Track::Sample& s);
    /// Appends the last, short block to the file and closes it; false when writing failed.
    bool finish();
    [[nodiscard]] size_t count() const { return m_state.count; }
    [[nodiscard]] const Track::Sample* last() const {
        return m_state.count ? &m_state.last : nullptr;
    }
    /// The whole file.
    [[nodiscard]] std::string file() const;

private:
    void endBlock();
    std::string m_bytes;  // the whole blocks
    std::string m_block;  // the block being filled, its bits so far
    uint64_t m_acc = 0;
    int m_filled = 0;
    int m_inBlock = 0;
    TrackState m_state;
    FILE* m_out = nullptr;
    size_t m_written = 0;  // of m_bytes
    bool m_failed = false;
};
