#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Result.h"

/// Where the runner was in each simulated frame of a recorded run: what a ghost of the run
/// is drawn from, since a replay holds only the inputs. Kept beside its replay, with the
/// replay's name and kSuffix. The file: the line "lantern-dash track 1 COUNT", then COUNT
/// samples, each as varints of the steps from the sample before (see Track.cpp).
struct Track {
    static constexpr const char* kMagic = "lantern-dash track";
    static constexpr int kFormat = 1;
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

/// Codes samples as they come, so a long run keeps 3 bytes a frame, not the samples.
class TrackWriter {
public:
    void add(const Track::Sample& s);
    [[nodiscard]] size_t count() const { return m_count; }
    [[nodiscard]] const Track::Sample* last() const { return m_count ? &m_last : nullptr; }
    /// The whole file.
    [[nodiscard]] std::string file() const;

private:
    std::string m_bytes;
    Track::Sample m_last;
    size_t m_count = 0;
};
