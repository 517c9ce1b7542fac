#include "run/replay/Track.h"

#include <charconv>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <limits>
#include <utility>

#include "run/replay/Varint.h"

namespace {

// Format 1's sample: zigzag(dx) << 2 | a pose follows | a map change follows, zigzag(dy),
// zigzag(ddistance), then the new map and the new pose when flagged.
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

std::string firstLine() {
    return std::string(Track::kMagic) + " " + std::to_string(Track::kFormat) + "\n";
}

// Format 2's sample, in Exp-Golomb codes of order 0 against what the samples before foretell:
// x's step as the last (a runner keeps its pace), y's as the last two make it (a jump's arc
// bends alike each frame), the distance's step; then a bit for a map change (and the map),
// and the pose: 0 the same, 10 the next frame of its animation, 11 and the pose. A runner on
// its way takes 5 to 7 bits a frame.
void putSample(std::string& out, varint::BitWriter& bits, TrackState& st, const Track::Sample& s) {
    int64_t dx = int64_t{s.x} - st.last.x;
    int64_t dy = int64_t{s.y} - st.last.y;
    bits.golomb(out, varint::zigzag(dx - st.dx), 0);
    bits.golomb(out, varint::zigzag(dy - (2 * st.dy - st.dyBefore)), 0);
    bits.golomb(out, varint::zigzag(int64_t{s.distance} - st.last.distance), 0);
    bool newMap = st.count == 0 || s.map != st.last.map;
    bits.put(out, newMap ? 1 : 0, 1);
    if (newMap) {
        bits.golomb(out, varint::zigzag(s.map), 0);
    }
    int last = st.count == 0 ? 0 : st.last.pose;
    if (s.pose == last) {
        bits.put(out, 0, 1);
    } else if (last != 0 && s.pose == last + 1 &&
               (last - 1) / Track::kPoseFrames == (s.pose - 1) / Track::kPoseFrames) {
        bits.put(out, 2, 2);
    } else {
        bits.put(out, 3, 2);
        bits.golomb(out, static_cast<uint64_t>(s.pose), 0);
    }
    st.dyBefore = st.dy;
    st.dx = dx;
    st.dy = dy;
    st.last = s;
    ++st.count;
}

ld::Result<Track> decodeFormat1(std::string_view bytes, const std::string& name, size_t eol,
                                size_t prefixSize) {
    std::string_view countText = bytes.substr(prefixSize, eol - prefixSize);
    uint64_t count = 0;
    auto [end, ec] = std::from_chars(countText.data(), countText.data() + countText.size(), count);
    if (ec != std::errc() || end != countText.data() + countText.size() || countText.empty() ||
        count > kMaxSamples) {
        return ld::LoadError{name, 1, "has no sample count one can use"};
    }
    Track track;
    track.samples.reserve(count);
    size_t at = eol + 1;
    Track::Sample s;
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

}  // namespace

TrackWriter::TrackWriter(TrackWriter&& other) noexcept {
    *this = std::move(other);
}

TrackWriter& TrackWriter::operator=(TrackWriter&& other) noexcept {
    if (this != &other) {
        if (m_out) {
            std::fclose(m_out);
        }
        m_bytes = std::move(other.m_bytes);
        m_block = std::move(other.m_block);
        m_acc = other.m_acc;
        m_filled = other.m_filled;
        m_inBlock = other.m_inBlock;
        m_state = other.m_state;
        m_out = std::exchange(other.m_out, nullptr);
        m_written = other.m_written;
        m_failed = other.m_failed;
    }
    return *this;
}

TrackWriter::~TrackWriter() {
    if (m_out) {
        std::fclose(m_out);
    }
}

void TrackWriter::writeTo(FILE* out) {
    m_out = out;
    m_written = 0;
    std::string head = firstLine();
    m_failed = !out || std::fwrite(head.data(), 1, head.size(), out) != head.size();
    if (out) {
        std::fflush(out);
    }
}

void TrackWriter::add(const Track::Sample& s) {
    varint::BitWriter bits{m_acc, m_filled};
    putSample(m_block, bits, m_state, s);
    m_acc = bits.acc;
    m_filled = bits.filled;
    if (++m_inBlock == Track::kBlockSamples) {
        endBlock();
    }
}

void TrackWriter::endBlock() {
    if (m_inBlock == 0) {
        return;
    }
    varint::BitWriter bits{m_acc, m_filled};
    bits.end(m_block);
    varint::put(m_bytes, static_cast<uint64_t>(m_inBlock));
    m_bytes += m_block;
    m_block.clear();
    m_acc = 0;
    m_filled = 0;
    m_inBlock = 0;
    // A second at a time: a game killed keeps its track but for the last second.
    if (m_out && !m_failed) {
        size_t n = m_bytes.size() - m_written;
        m_failed =
            std::fwrite(m_bytes.data() + m_written, 1, n, m_out) != n || std::fflush(m_out) != 0;
        m_written = m_bytes.size();
    }
}

bool TrackWriter::finish() {
    endBlock();
    bool ok = !m_failed;
    if (m_out) {
        ok = std::fclose(m_out) == 0 && ok;
        m_out = nullptr;
    }
    return ok;
}

std::string TrackWriter::file() const {
    std::string out = firstLine() + m_bytes;
    if (m_inBlock > 0) {
        varint::BitWriter bits{m_acc, m_filled};
        std::string block = m_block;
        bits.end(block);
        varint::put(out, static_cast<uint64_t>(m_inBlock));
        out += block;
    }
    return out;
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
    std::string magic = std::string(kMagic) + " ";
    std::string old = magic + "1 ";
    if (eol != std::string_view::npos && bytes.starts_with(old)) {
        return decodeFormat1(bytes, name, eol, old.size());
    }
    if (eol == std::string_view::npos || bytes.substr(0, eol + 1) != firstLine()) {
        return ld::LoadError{
            name, 1,
            "is not a track (no \"" + magic + std::to_string(kFormat) + "\" line, nor format 1's)"};
    }
    Track track;
    size_t at = eol + 1;
    TrackState st;
    while (at < bytes.size()) {
        size_t start = at;
        uint64_t n = 0;
        auto broken = [&] {
            return ld::LoadError{name, 0,
                                 "sample " + std::to_string(st.count + 1) +
                                     " is cut off or broken at byte " + std::to_string(start)};
        };
        if (!varint::get(bytes, at, n) || n == 0 || n > static_cast<uint64_t>(kBlockSamples)) {
            return broken();
        }
        if (st.count + n > kMaxSamples) {
            return ld::LoadError{name, 0, "holds more samples than a run has"};
        }
        varint::BitReader in(bytes, at);
        for (uint64_t i = 0; i < n; ++i) {
            uint64_t rdx = 0;
            uint64_t rdy = 0;
            uint64_t dd = 0;
            int newMap = 0;
            uint64_t map = 0;
            int b = 0;
            uint64_t pose = static_cast<uint64_t>(st.count == 0 ? 0 : st.last.pose);
            if (!in.golomb(0, rdx) || !in.golomb(0, rdy) || !in.golomb(0, dd) || !in.bit(newMap) ||
                (newMap && !in.golomb(0, map)) || (st.count == 0 && !newMap) || !in.bit(b)) {
                return broken();
            }
            if (b) {
                if (!in.bit(b)) {
                    return broken();
                }
                if (!b) {
                    pose += 1;
                    if (pose == 1 || (pose - 2) / kPoseFrames != (pose - 1) / kPoseFrames) {
                        return ld::LoadError{
                            name, 0,
                            "sample " + std::to_string(st.count + 1) + " lies out of range"};
                    }
                } else if (!in.golomb(0, pose)) {
                    return broken();
                }
            }
            int64_t dx = bounded(st.dx + bounded(varint::unzigzag(rdx)));
            int64_t dy = bounded(2 * st.dy - st.dyBefore + bounded(varint::unzigzag(rdy)));
            int64_t x = st.last.x + dx;
            int64_t y = st.last.y + dy;
            int64_t d = st.last.distance + bounded(varint::unzigzag(dd));
            int64_t m = newMap ? varint::unzigzag(map) : st.last.map;
            const char* animation = nullptr;
            int frame = 0;
            if (!fitsInt(x) || !fitsInt(y) || !fitsInt(d) || !fitsInt(m) ||
                (pose != 0 &&
                 (pose > INT32_MAX || !Track::pose(static_cast<int>(pose), animation, frame)))) {
                return ld::LoadError{
                    name, 0, "sample " + std::to_string(st.count + 1) + " lies out of range"};
            }
            Sample s{static_cast<int>(x), static_cast<int>(y), static_cast<int>(d),
                     static_cast<int>(m), static_cast<int>(pose)};
            st.dyBefore = st.dy;
            st.dx = dx;
            st.dy = dy;
            st.last = s;
            ++st.count;
            track.samples.push_back(s);
        }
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
