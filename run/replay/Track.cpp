#include "run/replay/Track.h"

#include <charconv>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <limits>

#include "run/replay/Varint.h"

namespace {

// A sample: zigzag(dx) << 2 | a pose follows | a map change follows, zigzag(dy),
// zigzag(ddistance), then the new map and the new pose when flagged. A runner moving 8 px a
// frame takes 3 bytes a sample, and one more when its picture changes.
constexpr uint64_t kMapFlag = 1;
constexpr uint64_t kPoseFlag = 2;
constexpr int kFlagBits = 2;
// A level's run is minutes long; far more samples than this is no track of ours.
constexpr uint64_t kMaxSamples = 4'000'000;

bool fitsInt(int64_t v) {
    return v >= std::numeric_limits<int>::min() && v <= std::numeric_limits<int>::max();
}

// A step far past any int's reach stays far past it, and the sum cannot overflow.
int64_t bounded(int64_t step) {
    constexpr int64_t kFar = int64_t{1} << 40;
    return step < -kFar ? -kFar : step > kFar ? kFar : step;
}

}  // namespace

void TrackWriter::add(const Track::Sample& s) {
    bool newMap = m_count == 0 || s.map != m_last.map;
    bool newPose = s.pose != (m_count == 0 ? 0 : m_last.pose);
    varint::put(m_bytes, varint::zigzag(int64_t{s.x} - m_last.x) << kFlagBits |
                             (newMap ? kMapFlag : 0) | (newPose ? kPoseFlag : 0));
    varint::put(m_bytes, varint::zigzag(int64_t{s.y} - m_last.y));
    varint::put(m_bytes, varint::zigzag(int64_t{s.distance} - m_last.distance));
    if (newMap) {
        varint::put(m_bytes, varint::zigzag(s.map));
    }
    if (newPose) {
        varint::put(m_bytes, static_cast<uint64_t>(s.pose));
    }
    m_last = s;
    ++m_count;
}

std::string TrackWriter::file() const {
    return std::string(Track::kMagic) + " " + std::to_string(Track::kFormat) + " " +
           std::to_string(m_count) + "\n" + m_bytes;
}

std::string Track::encode() const {
    TrackWriter writer;
    for (const Sample& s : samples) {
        writer.add(s);
    }
    return writer.file();
}

ld::Result<Track> Track::decode(std::string_view bytes, const std::string& name) {
    size_t eol = bytes.find('\n');
    std::string prefix = std::string(kMagic) + " " + std::to_string(kFormat) + " ";
    if (eol == std::string_view::npos || !bytes.starts_with(prefix)) {
        return ld::LoadError{name, 1, "is not a track (no \"" + prefix + "COUNT\" line)"};
    }
    std::string_view countText = bytes.substr(prefix.size(), eol - prefix.size());
    uint64_t count = 0;
    auto [end, ec] = std::from_chars(countText.data(), countText.data() + countText.size(), count);
    if (ec != std::errc() || end != countText.data() + countText.size() || countText.empty() ||
        count > kMaxSamples) {
        return ld::LoadError{name, 1, "has no sample count one can use"};
    }
    Track track;
    track.samples.reserve(count);
    size_t at = eol + 1;
    Sample s;
    for (uint64_t i = 0; i < count; ++i) {
        size_t start = at;
        uint64_t dx = 0;
        uint64_t dy = 0;
        uint64_t dd = 0;
        uint64_t map = 0;
        uint64_t pose = s.pose;
        if (!varint::get(bytes, at, dx) || !varint::get(bytes, at, dy) ||
            !varint::get(bytes, at, dd) || ((dx & kMapFlag) && !varint::get(bytes, at, map)) ||
            ((dx & kPoseFlag) && !varint::get(bytes, at, pose)) || (i == 0 && !(dx & kMapFlag))) {
            return ld::LoadError{name, 0,
                                 "sample " + std::to_string(i + 1) + " of " +
                                     std::to_string(count) + " is cut off or broken at byte " +
                                     std::to_string(start)};
        }
        int64_t x = s.x + bounded(varint::unzigzag(dx >> kFlagBits));
        int64_t y = s.y + bounded(varint::unzigzag(dy));
        int64_t d = s.distance + bounded(varint::unzigzag(dd));
        int64_t m = (dx & kMapFlag) ? varint::unzigzag(map) : s.map;
        const char* animation = nullptr;
        int frame = 0;
        if (!fitsInt(x) || !fitsInt(y) || !fitsInt(d) || !fitsInt(m) ||
            (pose != 0 &&
             (pose > INT32_MAX || !Track::pose(static_cast<int>(pose), animation, frame)))) {
            return ld::LoadError{name, 0, "sample " + std::to_string(i + 1) + " lies out of range"};
        }
        s = {static_cast<int>(x), static_cast<int>(y), static_cast<int>(d), static_cast<int>(m),
             static_cast<int>(pose)};
        track.samples.push_back(s);
    }
    if (at != bytes.size()) {
        return ld::LoadError{name, 0,
                             std::to_string(bytes.size() - at) + " bytes follow its last sample"};
    }
    return track;
}

ld::Result<Track> Track::load(const std::filesystem::path& path) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec)) {
        return ld::LoadError{path.string(), 0, "is missing (no such file, or not a file)"};
    }
    auto size = std::filesystem::file_size(path, ec);
    if (ec || size > (64u << 20)) {
        return ld::LoadError{path.string(), 0, "is not a track (larger than 64 MB)"};
    }
    std::ifstream in(path, std::ios::binary);
    std::string bytes(static_cast<size_t>(size), '\0');
    if (!in.read(bytes.data(), static_cast<std::streamsize>(size))) {
        return ld::LoadError{path.string(), 0, "cannot be read"};
    }
    return decode(bytes, path.string());
}

int Track::poseOf(std::string_view animation, int frame) {
    if (frame < 0 || frame >= kPoseFrames) {
        return 0;
    }
    for (size_t i = 0; i < std::size(kPoses); ++i) {
        if (animation == kPoses[i]) {
            return 1 + static_cast<int>(i) * kPoseFrames + frame;
        }
    }
    return 0;
}

bool Track::pose(int code, const char*& animation, int& frame) {
    if (code <= 0 || code > static_cast<int>(std::size(kPoses)) * kPoseFrames) {
        return false;
    }
    animation = kPoses[(code - 1) / kPoseFrames];
    frame = (code - 1) % kPoseFrames;
    return true;
}

std::filesystem::path Track::beside(const std::filesystem::path& replay) {
    std::filesystem::path p = replay;
    p.replace_extension(kSuffix);
    return p;
}
