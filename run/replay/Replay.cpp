/*
 * Turns a recorded run into bytes and reads it back: a text header of one setting per line, then
 * binary chunks of frames with their clock steps and input events, then an optional end record
 * with the outcome. Writing goes from header() through ReplayChunks, which gathers frames and has
 * ClockSteps code their timing; reading goes from load() to decode(), which walks the same layout
 * in the same order. Clock position and key names carry over from chunk to chunk, so chunks must
 * be written and read in sequence, by one ReplayChunks or one decode() call. A change to what is
 * written needs its mirror in the reader.
 */
#include "run/replay/Replay.h"

#include <algorithm>
#include <bit>
#include <charconv>
#include <cinttypes>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "run/autoplay/Autoplay.h"
#include "run/replay/Varint.h"

namespace {

constexpr size_t kMaxFrames = 4'000'000;  // about 35 hours
constexpr size_t kMaxKeys = 256;
// In bytes, as are the lengths decode() compares with it; a longer or an empty key name is refused
// there before its text is read.
constexpr size_t kMaxKeyName = 64;
constexpr size_t kMaxLine = 4096;
// The chunk's clock steps: format 1's packed steps, varints, as the chunk before; format 2's
// lateness against the schedule in Exp-Golomb codes, frame by frame or in runs.
// The modes from kEach name the order (0 to 3) and the phase (0 to 3) as order * 4 + phase.
enum Timing : uint8_t { kPacked = 0, kVarints = 1, kAsBefore = 2, kEach = 3, kRuns = 19 };
// The order has two bits in the mode byte, next to two bits of phase, so each family spans 16
// modes: 3 to 18 frame by frame, 19 to 34 in runs. An order of 4 would run one family into the
// next.
constexpr int kMaxOrder = 3;
// A frame's place on the schedule, in quarter milliseconds: 31.25 ms a frame.
constexpr int64_t kQuarterMsAFrame = 125;
// Farther off the schedule than this within a chunk, the steps go as varints.
constexpr int64_t kMaxLateness = int64_t{1} << 24;
// Each record after the header opens with one of these two bytes; decode() refuses a record that
// opens with another.
constexpr char kChunk = 'C';
constexpr char kEnd = 'E';

// Header lines are split at newlines and single spaces, so both must vanish from a value: "a b"
// becomes "a%20b". The loop variable is unsigned so that bytes from 0x80 up, as in UTF-8 text,
// pass through and do not compare as negative control characters.
std::string escaped(std::string_view s) {
    std::string out;
    for (unsigned char c : s) {
        if (c <= 0x20 || c == '%' || c == 0x7f) {
            char hex[4];
            std::snprintf(hex, sizeof hex, "%%%02X", c);
            out += hex;
        } else {
            out += static_cast<char>(c);
        }
    }
    return out.empty() ? "%" : out;  // a lone "%": the empty text
}

// Undoes escaped(). On false, out may hold the part read so far, so callers drop it.
bool unescaped(std::string_view s, std::string& out) {
    out.clear();
    if (s == "%") {
        return true;
    }
    for (size_t i = 0; i < s.size(); ++i) {
        if (s[i] != '%') {
            out += s[i];
            continue;
        }
        unsigned v = 0;
        // Two digits must follow the percent sign: for "%2", i is 0 and the size 2, so 2 >= 2
        // refuses it before from_chars could look past the end.
        if (i + 2 >= s.size()) {
            return false;
        }
        auto [end, ec] = std::from_chars(s.data() + i + 1, s.data() + i + 3, v, 16);
        // from_chars stops without an error at the first character that is no hex digit, so "%2G"
        // is caught only by comparing where it ended.
        if (ec != std::errc() || end != s.data() + i + 3) {
            return false;
        }
        out += static_cast<char>(v);
        i += 2;
    }
    return true;
}

// The whole text must be the number: trailing characters, a leading space or plus sign, and a
// value too large for T are refused. With trailing characters out has already been written, so it
// counts only when this returns true.
template <class T>
bool number(std::string_view s, T& out, int base = 10) {
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), out, base);
    return !s.empty() && ec == std::errc() && end == s.data() + s.size();
}

void putVarint(std::string& out, uint64_t v) {
    varint::put(out, v);
}
using varint::unzigzag;
using varint::zigzag;

// Writes the float's exact bits, lowest byte first whatever the machine's own byte order, so a
// location comes back unchanged through Reader::real().
void putFloat(std::string& out, float f) {
    uint32_t bits = 0;
    std::memcpy(&bits, &f, sizeof bits);
    for (int i = 0; i < 4; ++i) {
        out += static_cast<char>((bits >> (8 * i)) & 0xff);
    }
}

// An event's kind as the byte with its frame holds it.
constexpr int kOtherKind = 7;
// The code shares a byte with a five-bit frame index, so it has three bits: 0 to 6 are kinds, and
// 7 says the kind follows in its own byte. The numbers are indexes into kByCode and part of the
// file format; renumbering them would make existing replays play other events.
int codeOf(ld::InputEvent::Kind k) {
    switch (k) {
        case ld::InputEvent::Kind::TouchDown:
            return 0;
        case ld::InputEvent::Kind::TouchMove:
            return 1;
        case ld::InputEvent::Kind::TouchUp:
            return 2;
        case ld::InputEvent::Kind::KeyDown:
            return 3;
        case ld::InputEvent::Kind::KeyUp:
            return 4;
        case ld::InputEvent::Kind::Background:
            return 5;
        case ld::InputEvent::Kind::Foreground:
            return 6;
        default:
            return kOtherKind;
    }
}
constexpr ld::InputEvent::Kind kByCode[] = {
    ld::InputEvent::Kind::TouchDown, ld::InputEvent::Kind::TouchMove,
    ld::InputEvent::Kind::TouchUp,   ld::InputEvent::Kind::KeyDown,
    ld::InputEvent::Kind::KeyUp,     ld::InputEvent::Kind::Background,
    ld::InputEvent::Kind::Foreground};

// TouchCancel has no short code but still carries a touch id and a location. Writer and reader
// both ask this function whether those bytes follow, so they stay in step for it too.
bool isTouch(ld::InputEvent::Kind k) {
    return k == ld::InputEvent::Kind::TouchDown || k == ld::InputEvent::Kind::TouchMove ||
           k == ld::InputEvent::Kind::TouchUp || k == ld::InputEvent::Kind::TouchCancel;
}

bool isKey(ld::InputEvent::Kind k) {
    return k == ld::InputEvent::Kind::KeyDown || k == ld::InputEvent::Kind::KeyUp;
}

// Reads the binary part; every refusal names the byte it met.
class Reader {
public:
    // Holds a view, not a copy: the bytes must outlive the reader. Offsets count from the start of
    // the whole file, header included, which is what the error messages report.
    Reader(std::string_view bytes, size_t at) : m_bytes(bytes), m_at(at) {}
    [[nodiscard]] bool done() const { return m_at >= m_bytes.size(); }
    [[nodiscard]] size_t at() const { return m_at; }
    bool byte(uint8_t& out) {
        if (done()) {
            return false;
        }
        out = static_cast<uint8_t>(m_bytes[m_at++]);
        return true;
    }
    bool varint(uint64_t& out) { return ::varint::get(m_bytes, m_at, out); }
    bool real(float& out) {
        if (m_bytes.size() - m_at < 4) {
            return false;
        }
        uint32_t bits = 0;
        for (int i = 0; i < 4; ++i) {
            bits |= static_cast<uint32_t>(static_cast<uint8_t>(m_bytes[m_at + i])) << (8 * i);
        }
        m_at += 4;
        std::memcpy(&out, &bits, sizeof out);
        return true;
    }
    bool text(size_t n, std::string& out) {
        // Compared by subtraction because n comes from the file: m_at + n could wrap around for a
        // huge n and pass the check.
        if (m_bytes.size() - m_at < n) {
            return false;
        }
        out.assign(m_bytes.substr(m_at, n));
        m_at += n;
        return true;
    }
    std::string_view rest() const { return m_bytes.substr(m_at); }
    // Moves without a bounds check, so n must lead to a position already known to be inside the
    // bytes, such as the one ClockSteps::decode() has read up to.
    void skip(size_t n) { m_at += n; }

private:
    std::string_view m_bytes;
    size_t m_at;
};

}  // namespace

// The order of lines is free for the reader except at the ends: the magic and format come first,
// and "frames" last, because the binary part starts right after its newline. Names written without
// escaped(), such as role fields and the autoplay skill, must hold no space, or decode() counts
// too many words.
std::string Replay::header() const {
    std::ostringstream h;
    h << kMagic << " " << kFormat << "\n";
    h << "game " << escaped(game) << "\n";
    h << "content " << content << "\n";
    h << "run " << kind << " " << level << "\n";
    h << "start " << startMillis << " " << startFrame << "\n";
    char date8[16];
    std::snprintf(date8, sizeof date8, "%04d%02d%02d", date.year, date.month, date.day);
    h << "date " << date8 << "\n";
    char rnd[24];
    std::snprintf(rnd, sizeof rnd, "%012" PRIx64, random);
    h << "random " << rnd << "\n";
    if (dtFromClock) {
        h << "dt clock\n";
    } else {
        char iv[32];
        // Hexadecimal floating point keeps every bit of the double, where a short decimal could
        // round it and make the replayed steps drift from the recorded ones. 1/32 is written as
        // 0x1p-5, which strtod reads back exactly.
        std::snprintf(iv, sizeof iv, "%a", interval);
        h << "dt interval " << iv << "\n";
    }
    // The line's presence is the flag: decode() sets autoplay on when it meets one, and without it
    // the default stays.
    if (autoplay.on) {
        h << "autoplay " << autoplay.seed << " " << autoplay.skill << " "
          << (autoplay.declineOffers ? "decline" : "accept") << "\n";
    }
    for (const auto& [name, value] : role) {
        h << "role " << name << " " << escaped(value) << "\n";
    }
    for (const Stored& s : store) {
        h << "store " << escaped(s.key) << " " << s.type << " " << escaped(s.value) << "\n";
    }
    for (const std::string& b : bindings) {
        h << "bind " << escaped(b) << "\n";
    }
    h << "frames\n";
    return h.str();
}

// decode() writes this line again from the values it parsed and demands the same text, so a change
// of wording, order or padding here makes older end records unreadable. The reader takes at most
// 15 characters without a space for how.
std::string Replay::outcomeLine(const Outcome& o) {
    char line[256];
    std::snprintf(line, sizeof line,
                  "%s frames=%d distance=%d score=%d kills=%d elites=%d redbag=%d deaths=%d "
                  "state=%016" PRIx64,
                  o.how.c_str(), o.frames, o.distance, o.score, o.kills, o.elites, o.redBag,
                  o.deaths, o.state);
    return line;
}

std::string Replay::encode() const {
    std::string out = header();
    // One instance serves the whole replay, since the clock position and the key table in it
    // continue across chunks.
    ReplayChunks chunks;
    for (const Frame& f : frames) {
        if (chunks.add(f.clockStep, f.input)) {
            out += chunks.flush();
        }
    }
    // The last chunk is usually short of a full one. When the frame count is a multiple of the
    // chunk size nothing is pending and flush() adds no bytes.
    out += chunks.flush();
    if (outcome) {
        out += kEnd;
        out += outcomeLine(*outcome);
        out += "\n";
    }
    return out;
}

namespace {

using varint::BitReader;
using varint::BitWriter;

// Frame `frames`'s place on the schedule at `phase` (0 to 3 quarters of a millisecond): which
// frames the schedule's 31.25 ms round up in is the window's own, so a chunk names its phase.
int64_t scheduled(int64_t frames, int phase) {
    // Division rounds down, and the phase moves the place where the spare quarter milliseconds add
    // up to a whole one. Frames 1 to 4 stand at 31, 62, 93 and 125 ms in phase 0, but at 32, 63,
    // 94 and 125 in phase 3.
    return (frames * kQuarterMsAFrame + phase) / 4;
}

// The length in bits of v in an Exp-Golomb code of order k. In order 0, 0 takes 1 bit and 3 takes
// 5; in order 2, 3 takes only 3 bits but 0 takes 3 as well. The result only steers the choice of
// coding, and the reader never needs it.
int64_t golombBits(uint64_t v, int k) {
    return 2 * std::bit_width(v + (uint64_t{1} << k)) - 1 - k;
}

// A chunk's lateness above its least, frame by frame (kEach), or as runs of frames on time
// each followed by one late frame's lateness less one (kRuns): a machine at rest keeps time
// but for a frame now and then.
int64_t eachBits(const int64_t* late, size_t n, int64_t least, int k) {
    int64_t bits = 0;
    for (size_t i = 0; i < n; ++i) {
        bits += golombBits(static_cast<uint64_t>(late[i] - least), k);
    }
    return bits;
}

// Runs pay off when late frames are rare. With 31 frames on time and a last one late by 1, order
// 0, the run of 31 takes 11 bits and the late frame 1, so 12 in all; frame by frame it would be 31
// + 3 = 34.
int64_t runsBits(const int64_t* late, size_t n, int64_t least, int k) {
    int64_t bits = 0;
    size_t run = 0;
    for (size_t i = 0; i < n; ++i) {
        if (late[i] == least) {
            ++run;
            continue;
        }
        bits += golombBits(run, 0) + golombBits(static_cast<uint64_t>(late[i] - least - 1), k);
        run = 0;
    }
    // On-time frames at the chunk's end have no late frame to close them, so their run stands
    // alone. The reader knows the frame count and stops there.
    if (run > 0) {
        bits += golombBits(run, 0);
    }
    return bits;
}

}  // namespace

// Measures each frame's total elapsed time against the schedule, not its single step, so the usual
// swing between 31 and 32 ms disappears: steps 31, 31, 31, 32 from zero are all 0 late in phase 0.
// m_elapsed, m_frames and m_least continue from the chunk before, and decode() must move them in
// the same way. frames must not be empty; flush() returns before calling with none.
void ClockSteps::encode(const std::vector<Replay::Frame>& frames, std::string& out) {
    const size_t n = frames.size();
    m_late.resize(n * 4);
    int64_t elapsed = m_elapsed;
    int64_t count = m_frames;
    int64_t least[4];
    int64_t most[4];
    std::fill(std::begin(least), std::end(least), INT64_MAX);
    std::fill(std::begin(most), std::end(most), INT64_MIN);
    for (size_t i = 0; i < n; ++i) {
        elapsed += frames[i].clockStep;
        ++count;
        for (int p = 0; p < 4; ++p) {
            // count was raised first, so the schedule is asked for the end of this frame: the
            // first frame is number 1, as in decode(). m_late holds the four phases one after
            // another, n values each.
            int64_t late = elapsed - scheduled(count, p);
            m_late[static_cast<size_t>(p) * n + i] = late;
            least[p] = std::min(least[p], late);
            most[p] = std::max(most[p], late);
        }
    }
    // The coding that takes the fewest bits: its phase, frame by frame or in runs, and the
    // Exp-Golomb order (0 for a machine at rest, more when it is busy).
    int64_t fewest = INT64_MAX;
    // Stays -1 when the lateness spreads too far in all four phases, which leaves packed steps or
    // varints.
    int best = -1;
    int phase = 0;
    for (int p = 0; p < 4; ++p) {
        // decode() refuses a lateness above the same limit, so a phase beyond it must not be
        // chosen.
        if (most[p] - least[p] <= kMaxLateness) {
            const int64_t* late = &m_late[static_cast<size_t>(p) * n];
            for (int k = 0; k <= kMaxOrder; ++k) {
                int64_t each = eachBits(late, n, least[p], k);
                int64_t runs = runsBits(late, n, least[p], k);
                int64_t bits = std::min(each, runs);
                // Strictly fewer, so ties go to the lower phase and order tried first, and above
                // to frame by frame. Runs of order 1 in phase 2 become mode 19 + 1 * 4 + 2 = 25.
                if (bits < fewest) {
                    fewest = bits;
                    best = (runs < each ? kRuns : kEach) + k * 4 + p;
                    phase = p;
                }
            }
        }
    }
    // A clock that keeps no schedule (stepped by another pacer) packs its steps as they are,
    // in 1, 2 or 4 bits above the chunk's least, when that is shorter.
    int step0 = n ? frames[0].clockStep : 0;
    int leastStep = step0;
    int mostStep = step0;
    for (const auto& f : frames) {
        leastStep = std::min(leastStep, f.clockStep);
        mostStep = std::max(mostStep, f.clockStep);
    }
    int64_t range = int64_t{mostStep} - leastStep;
    // The width must hold the largest offset above the least step: steps from 31 to 33 have a
    // range of 2 and take 2 bits. Zero means the range is 16 or more and packing is out.
    int packBits = range < 2 ? 1 : range < 4 ? 2 : range < 16 ? 4 : 0;
    // For 32 frames at 1 bit the packed side counts as 32 + 16 = 48, so it is taken only when the
    // schedule coding needs more than 48 bits, or when there is none.
    if (packBits > 0 && (best < 0 || static_cast<int64_t>(n) * packBits + 16 < fewest)) {
        out += static_cast<char>(kPacked);
        out += static_cast<char>(packBits);
        putVarint(out, zigzag(leastStep));
        int filled = 0;
        unsigned acc = 0;
        for (const auto& f : frames) {
            // The first frame sits in the lowest bits. Widths of 1, 2 and 4 divide 8, so no step
            // straddles two bytes. Steps 31, 32, 31, 33 give offsets 0, 1, 0, 2 and the byte 0x84.
            acc |= static_cast<unsigned>(f.clockStep - leastStep) << filled;
            filled += packBits;
            if (filled == 8) {
                out += static_cast<char>(acc);
                acc = 0;
                filled = 0;
            }
        }
        if (filled > 0) {
            out += static_cast<char>(acc);
        }
    } else if (best < 0) {
        // A clock set back or far forward: the steps as they are.
        out += static_cast<char>(kVarints);
        for (const auto& f : frames) {
            putVarint(out, zigzag(f.clockStep));
        }
    } else {
        out += static_cast<char>(best);
        // Takes the mode apart again; the modulo works for both families because kRuns is kEach +
        // 16. For mode 25, 22 % 16 = 6 and 6 / 4 = order 1.
        const int k = ((best - kEach) % 16) / 4;
        const int64_t base = least[phase];
        const int64_t* late = &m_late[static_cast<size_t>(phase) * n];
        // The least lateness goes out as its change since the last chunk coded on the schedule,
        // which keeps the number short while a clock holds a constant offset. Packed and varint
        // chunks leave m_least alone, here and in decode().
        putVarint(out, zigzag(base - m_least));
        BitWriter bits;
        if (best < kRuns) {
            for (size_t i = 0; i < n; ++i) {
                bits.golomb(out, static_cast<uint64_t>(late[i] - base), k);
            }
        } else {
            size_t run = 0;
            for (size_t i = 0; i < n; ++i) {
                if (late[i] == base) {
                    ++run;
                    continue;
                }
                bits.golomb(out, run, 0);
                // A frame that ends a run is late by at least 1, so that 1 is left out; the reader
                // adds it back.
                bits.golomb(out, static_cast<uint64_t>(late[i] - base - 1), k);
                run = 0;
            }
            if (run > 0) {
                bits.golomb(out, run, 0);
            }
        }
        bits.end(out);
        m_least = base;
    }
    // Moved on for all codings, so a schedule chunk that follows packed or varint steps still
    // starts from the right clock.
    m_elapsed = elapsed;
    m_frames = count;
}

// Fills steps, whose size is the number of frames wanted, and moves at past the bytes used. On
// failure the clock's own state is untouched, though steps may be partly filled. kAsBefore ends as
// unknown here, because the caller resolves it to the earlier bytes first.
bool ClockSteps::decode(std::string_view bytes, size_t& at, int format, std::vector<int>& steps,
                        std::string& what) {
    auto fail = [&](const char* text) {
        what = text;
        return false;
    };
    if (at >= bytes.size()) {
        return fail("the chunk's clock steps are cut off");
    }
    auto mode = static_cast<uint8_t>(bytes[at++]);
    const size_t n = steps.size();
    if (mode == kPacked) {
        uint8_t bits = 0;
        uint64_t least = 0;
        // The conditions run left to right: the width byte is read only if there is one, and the
        // varint only after the width proves to be 1, 2 or 4.
        if (at >= bytes.size() ||
            ((bits = static_cast<uint8_t>(bytes[at++])) != 1 && bits != 2 && bits != 4) ||
            !varint::get(bytes, at, least)) {
            return fail("the chunk's clock steps are cut off or packed in no known way");
        }
        int64_t base = unzigzag(least);
        // A 4-bit offset adds up to 15, so the base must leave that much room for the sum to fit
        // an int.
        if (base < INT32_MIN || base > INT32_MAX - 15) {
            return fail("a clock step out of range");
        }
        uint8_t b = 0;
        int left = 0;
        for (size_t i = 0; i < n; ++i) {
            if (left == 0) {
                if (at >= bytes.size()) {
                    return fail("the chunk's clock steps are cut off");
                }
                b = static_cast<uint8_t>(bytes[at++]);
                left = 8;
            }
            steps[i] = static_cast<int>(base) + (b & ((1 << bits) - 1));
            b = static_cast<uint8_t>(b >> bits);
            left -= bits;
        }
    } else if (mode == kVarints) {
        for (size_t i = 0; i < n; ++i) {
            uint64_t v = 0;
            if (!varint::get(bytes, at, v)) {
                return fail("the chunk's clock steps are cut off");
            }
            int64_t step = unzigzag(v);
            if (step < INT32_MIN || step > INT32_MAX) {
                return fail("a clock step out of range");
            }
            steps[i] = static_cast<int>(step);
        }
    } else if (mode >= kEach && mode < kRuns + 16 && format >= 2) {
        const bool runs = mode >= kRuns;
        const int k = ((mode - kEach) % 16) / 4;
        const int phase = (mode - kEach) % 4;
        uint64_t delta = 0;
        if (!varint::get(bytes, at, delta)) {
            return fail("the chunk's clock steps are cut off");
        }
        int64_t d = unzigzag(delta);
        constexpr int64_t kFar = int64_t{1} << 60;
        // d is bounded before it is added to m_least, which an earlier chunk held to the same
        // limit, so the sum cannot overflow.
        if (d < -kFar || d > kFar || m_least + d < -kFar || m_least + d > kFar) {
            return fail("a clock step out of range");
        }
        const int64_t least = m_least + d;
        BitReader in(bytes, at);
        int64_t elapsed = m_elapsed;
        int64_t count = m_frames;
        size_t i = 0;
        // Rebuilds the clock at this frame from its lateness and the schedule; the step is the
        // distance from the clock at the frame before. With least 0, phase 0 and nobody late, the
        // clock reads 31, 62, 93, 125 and the steps are 31, 31, 31, 32.
        auto frame = [&](uint64_t late) {
            int64_t now = least + static_cast<int64_t>(late) + scheduled(++count, phase);
            int64_t step = now - elapsed;
            if (late > static_cast<uint64_t>(kMaxLateness) || step < INT32_MIN ||
                step > INT32_MAX) {
                return false;
            }
            steps[i++] = static_cast<int>(step);
            elapsed = now;
            return true;
        };
        while (i < n) {
            uint64_t late = 0;
            if (runs) {
                uint64_t run = 0;
                // A run longer than the frames left would make frame() write past the end of
                // steps.
                if (!in.golomb(0, run) || run > n - i) {
                    return fail("the chunk's clock steps are cut off or run past it");
                }
                for (uint64_t j = 0; j < run; ++j) {
                    if (!frame(0)) {
                        return fail("a clock step out of range");
                    }
                }
                // A run that reaches the end of the chunk has no late frame after it; reading one
                // would take bits the writer never put there.
                if (i == n) {
                    break;
                }
            }
            if (!in.golomb(k, late)) {
                return fail("the chunk's clock steps are cut off");
            }
            if (!frame(runs ? late + 1 : late)) {
                return fail("a clock step out of range");
            }
        }
        // Stored only once the whole chunk has been read. The early return matters: elapsed
        // already includes these steps, and the sum at the end of the function would count them
        // twice.
        m_least = least;
        m_elapsed = elapsed;
        m_frames = count;
        return true;
    } else {
        return fail("unknown clock steps");
    }
    for (int s : steps) {
        m_elapsed += s;
    }
    m_frames += static_cast<int64_t>(n);
    return true;
}

// True means the chunk is full and the caller must flush() before adding more: an event's frame
// index has five bits, so a 33rd frame would spill into the bits of the kind.
bool ReplayChunks::add(int clockStep, const std::vector<ld::InputEvent>& input) {
    m_pending.push_back({clockStep, {}});
    if (!input.empty()) {
        m_pending.back().input = input;
    }
    return m_pending.size() >= static_cast<size_t>(Replay::kChunkFrames);
}

// Returns a reference to a buffer the next flush() overwrites, so the bytes must be copied or
// written out first; it is empty when no frame is pending. The clock, the last timing and the key
// table survive the call on purpose, as later chunks refer to them.
const std::string& ReplayChunks::flush() {
    std::string& out = m_bytes;
    out.clear();
    if (m_pending.empty()) {
        return out;
    }
    out += kChunk;
    putVarint(out, m_pending.size());
    // The clock's steps, as where each frame's clock stands against the 31.25 ms schedule the
    // window's pacer keeps (see ClockSteps).
    std::string& timing = m_timing;
    timing.clear();
    // Runs even if the bytes turn out to repeat, since it also moves the clock on to this chunk's
    // end.
    m_clock.encode(m_pending, timing);
    // The same bytes stand for other steps in a chunk of another length.
    if (timing == m_lastTiming && m_pending.size() == m_lastCount) {
        out += static_cast<char>(kAsBefore);
    } else {
        out += timing;
        m_lastTiming = timing;
        m_lastCount = m_pending.size();
    }
    size_t events = 0;
    for (const auto& f : m_pending) {
        events += f.input.size();
    }
    putVarint(out, events);
    for (size_t i = 0; i < m_pending.size(); ++i) {
        for (const ld::InputEvent& e : m_pending[i].input) {
            // The frame and the kind in one byte; the rarer kinds in a byte of their own.
            int code = codeOf(e.kind);
            // Frame 3 with a key down, code 3, gives 3 | 3 << 5 = 99; the reader gets 99 & 31 = 3
            // and 99 >> 5 = 3 back.
            out += static_cast<char>(i | static_cast<size_t>(code) << 5);
            if (code == kOtherKind) {
                out += static_cast<char>(e.kind);
            }
            if (isTouch(e.kind)) {
                // Most touches fall on quarter pixels (a window of the design size, or twice
                // it): two short numbers then, else the floats as they are.
                float qx = e.location.x * 4;
                float qy = e.location.y * 4;
                // The range is tested before the casts, because converting a float that does not
                // fit an int is undefined. NaN fails the comparisons and goes out as a float. An x
                // of 10.25 becomes 41, and 41 / 4 is exactly 10.25 again.
                bool quarter = qx >= 0 && qy >= 0 && qx < (1 << 20) && qy < (1 << 20) &&
                               qx == static_cast<float>(static_cast<int>(qx)) &&
                               qy == static_cast<float>(static_cast<int>(qy));
                // The lowest bit tells the reader which form the location has, so it knows whether
                // two varints or eight bytes follow the id.
                putVarint(out, zigzag(e.touchId) << 1 | (quarter ? 1 : 0));
                if (quarter) {
                    putVarint(out, static_cast<uint64_t>(qx));
                    putVarint(out, static_cast<uint64_t>(qy));
                } else {
                    putFloat(out, e.location.x);
                    putFloat(out, e.location.y);
                }
            } else if (isKey(e.kind)) {
                // A key is written as its index in the order of first use. An index equal to the
                // table's size introduces a new name, which follows at once; later uses cost the
                // index alone. decode() builds the same table, so entries must never be reordered
                // or dropped.
                size_t index = 0;
                while (index < m_keys.size() && m_keys[index] != e.key) {
                    ++index;
                }
                putVarint(out, index);
                if (index == m_keys.size()) {
                    m_keys.push_back(e.key);
                    putVarint(out, e.key.size());
                    out += e.key;
                }
            }
        }
    }
    m_pending.clear();
    return out;
}

ld::Result<Replay> Replay::decode(std::string_view bytes, const std::string& name) {
    Replay r;
    auto fail = [&](int line, const std::string& what) {
        return ld::Result<Replay>(ld::LoadError{name, line, what});
    };
    size_t at = 0;
    int lineNo = 0;
    int format = 0;
    bool sawFrames = false;
    bool sawGame = false, sawContent = false, sawRun = false, sawStart = false, sawDate = false,
         sawRandom = false, sawDt = false;
    while (!sawFrames) {
        size_t nl = bytes.find('\n', at);
        if (nl == std::string_view::npos || nl - at > kMaxLine) {
            return fail(lineNo + 1, lineNo == 0 ? "not a replay (no header)"
                                                : "the header ends without a \"frames\" line");
        }
        std::string_view line = bytes.substr(at, nl - at);
        at = nl + 1;
        ++lineNo;
        if (lineNo == 1) {
            std::string magic = std::string(kMagic) + " ";
            if (line.substr(0, magic.size()) != magic) {
                return fail(
                    1, "not a replay (it does not start with \"" + std::string(kMagic) + "\")");
            }
            // Older formats down to kOldestFormat are read too; the number is passed on to
            // ClockSteps::decode(), which accepts the schedule codings only from format 2.
            if (!number(line.substr(magic.size()), format) || format < kOldestFormat ||
                format > kFormat) {
                return fail(1, "replay format \"" + std::string(line.substr(magic.size())) +
                                   "\" is not one this game reads (" +
                                   std::to_string(kOldestFormat) + " to " +
                                   std::to_string(kFormat) + ")");
            }
            continue;
        }
        size_t space = line.find(' ');
        std::string_view word = line.substr(0, space);
        std::string_view rest = space == std::string_view::npos ? "" : line.substr(space + 1);
        // Splits at each single space, so two spaces in a row yield an empty word and the counts
        // below refuse the line. Even an empty text gives one empty word, so w[0] exists in all
        // branches.
        auto words = [&](std::string_view s) {
            std::vector<std::string_view> w;
            size_t from = 0;
            while (from <= s.size()) {
                size_t sp = s.find(' ', from);
                w.push_back(s.substr(from, sp == std::string_view::npos ? sp : sp - from));
                if (sp == std::string_view::npos) {
                    break;
                }
                from = sp + 1;
            }
            return w;
        };
        std::vector<std::string_view> w = words(rest);
        if (word == "frames" && rest.empty()) {
            sawFrames = true;
        } else if (word == "game") {
            if (!unescaped(rest, r.game)) {
                return fail(lineNo, "a broken game version");
            }
            sawGame = true;
        } else if (word == "content") {
            r.content = std::string(rest);
            sawContent = !r.content.empty();
        } else if (word == "run") {
            if (w.size() != 2 || (w[0] != "level" && w[0] != "endless" && w[0] != "tutorial") ||
                !number(w[1], r.level)) {
                return fail(lineNo, "\"run\" needs level, endless or tutorial and a number");
            }
            r.kind = std::string(w[0]);
            sawRun = true;
        } else if (word == "start") {
            if (w.size() != 2 || !number(w[0], r.startMillis) || !number(w[1], r.startFrame) ||
                r.startFrame < 0) {
                return fail(lineNo, "\"start\" needs the clock in milliseconds and a frame");
            }
            sawStart = true;
        } else if (word == "date") {
            int d = 0;
            if (rest.size() != 8 || !number(rest, d)) {
                return fail(lineNo, "\"date\" needs YYYYMMDD");
            }
            r.date = {d / 10000, d / 100 % 100, d % 100};
            if (r.date.month < 1 || r.date.month > 12 || r.date.day < 1 || r.date.day > 31) {
                return fail(lineNo, "\"date\" needs YYYYMMDD");
            }
            sawDate = true;
        } else if (word == "random") {
            if (!number(rest, r.random, 16) || r.random >> 48) {
                return fail(lineNo, "\"random\" needs the generator's 48-bit state in hex");
            }
            sawRandom = true;
        } else if (word == "dt") {
            if (rest == "clock") {
                r.dtFromClock = true;
            } else if (w.size() == 2 && w[0] == "interval") {
                std::string iv(w[1]);
                char* end = nullptr;
                r.interval = std::strtod(iv.c_str(), &end);
                // Comparing the end refuses trailing characters, and the negated range test
                // refuses NaN along with 0 and 1.
                if (end != iv.c_str() + iv.size() || !(r.interval > 0 && r.interval < 1)) {
                    return fail(lineNo, "\"dt interval\" needs seconds between 0 and 1");
                }
            } else {
                return fail(lineNo, "\"dt\" needs \"clock\" or \"interval SECONDS\"");
            }
            sawDt = true;
        } else if (word == "autoplay") {
            if (w.size() != 3 || !number(w[0], r.autoplay.seed) || !::Autoplay::skillNamed(w[1]) ||
                (w[2] != "decline" && w[2] != "accept")) {
                return fail(lineNo, "\"autoplay\" needs a seed, a skill and decline or accept");
            }
            r.autoplay = {true, r.autoplay.seed, std::string(w[1]), w[2] == "decline"};
        } else if (word == "role") {
            std::string value;
            if (w.size() != 2 || w[0].empty() || !unescaped(w[1], value)) {
                return fail(lineNo, "\"role\" needs a field and a value");
            }
            r.role.emplace_back(std::string(w[0]), value);
        } else if (word == "store") {
            Stored s;
            if (w.size() != 3 || !unescaped(w[0], s.key) || w[1].size() != 1 ||
                (w[1][0] != 'b' && w[1][0] != 'i' && w[1][0] != 's') || !unescaped(w[2], s.value)) {
                return fail(lineNo, "\"store\" needs a key, a type (b, i or s) and a value");
            }
            s.type = w[1][0];
            r.store.push_back(std::move(s));
        } else if (word == "bind") {
            std::string b;
            if (!unescaped(rest, b)) {
                return fail(lineNo, "a broken key binding");
            }
            r.bindings.push_back(std::move(b));
        } else {
            return fail(lineNo, "unknown header line \"" + std::string(word) + "\"");
        }
    }
    // Names the first required line that is absent. Autoplay, role, store and bind lines may be
    // missing; of a repeated single setting the last one counts, while role, store and bind lines
    // add up in order.
    const char* missing = !sawGame      ? "game"
                          : !sawContent ? "content"
                          : !sawRun     ? "run"
                          : !sawStart   ? "start"
                          : !sawDate    ? "date"
                          : !sawRandom  ? "random"
                          : !sawDt      ? "dt"
                                        : nullptr;
    if (missing) {
        return fail(lineNo, "the header has no \"" + std::string(missing) + "\" line");
    }

    Reader in(bytes, at);
    size_t mark = at;  // where the piece being read starts
    auto broken = [&](const std::string& what) {
        return fail(0, "byte " + std::to_string(mark) + ": " + what);
    };
    // These outlive the single chunk, mirroring what ReplayChunks keeps: keys by first use, the
    // size of the last chunk, the running clock, and where the last written-out timing starts.
    std::vector<std::string> keys;
    std::vector<int> lastSteps;
    ClockSteps clock;
    size_t lastTiming = 0;
    while (!in.done()) {
        mark = in.at();
        uint8_t tag = 0;
        if (!in.byte(tag)) {
            break;
        }
        if (tag == kEnd) {
            std::string_view rest = in.rest();
            size_t nl = rest.find('\n');
            // The newline must be the very last byte, so nothing can follow the end record and a
            // cut-off one is noticed.
            if (nl == std::string_view::npos || nl + 1 != rest.size()) {
                return broken("the end record is not one line at the end of the file");
            }
            Outcome o;
            char how[16] = {};
            std::string line(rest.substr(0, nl));
            unsigned long long state = 0;
            int n = std::sscanf(line.c_str(),
                                "%15s frames=%d distance=%d score=%d kills=%d elites=%d redbag=%d "
                                "deaths=%d state=%16llx",
                                how, &o.frames, &o.distance, &o.score, &o.kills, &o.elites,
                                &o.redBag, &o.deaths, &state);
            // sscanf is lenient about spacing, signs and leading zeros, and ignores what follows
            // the last field. Writing the line anew and comparing leaves one accepted spelling.
            if (n != 9 || outcomeLine({how, o.frames, o.distance, o.score, o.kills, o.elites,
                                       o.redBag, o.deaths, state}) != line) {
                return broken("the end record is not \"HOW frames=N ... state=HASH\"");
            }
            o.how = how;
            o.state = state;
            r.outcome = o;
            break;
        }
        if (tag != kChunk) {
            return broken("a chunk should start here");
        }
        uint64_t n = 0;
        uint8_t mode = 0;
        // n is checked before it sizes a vector, so a damaged count cannot ask for a huge
        // allocation.
        if (!in.varint(n) || n == 0 || n > static_cast<uint64_t>(kChunkFrames) || !in.byte(mode)) {
            return broken("a chunk of 1 to 32 frames should start here");
        }
        if (r.frames.size() + n > kMaxFrames) {
            return broken("more frames than a replay holds");
        }
        std::vector<int> steps(n);
        std::string what;
        // One back, because the mode byte has been read here to look for kAsBefore and
        // ClockSteps::decode() expects to read it itself.
        size_t timingAt = in.at() - 1;
        if (mode == kAsBefore) {
            // The bytes of the chunk before stand again, read on from where the clock is now.
            if (lastSteps.size() != n) {
                return broken("a chunk's steps are \"as before\", with no chunk like it before");
            }
            // A copy, so lastTiming keeps pointing at the written-out bytes and several chunks in
            // a row can refer to them. They are decoded afresh, not copied from lastSteps, because
            // the same lateness can mean other steps at another clock position.
            size_t again = lastTiming;
            if (!clock.decode(bytes, again, format, steps, what)) {
                return broken(what);
            }
        } else {
            size_t next = timingAt;
            if (!clock.decode(bytes, next, format, steps, what)) {
                return broken(what);
            }
            in.skip(next - in.at());
            lastTiming = timingAt;
        }
        lastSteps = steps;
        size_t first = r.frames.size();
        for (int s : steps) {
            r.frames.push_back({s, {}});
        }
        uint64_t events = 0;
        if (!in.varint(events) || events > 64 * n) {
            return broken("a chunk's input is cut off or larger than a game takes");
        }
        for (uint64_t e = 0; e < events; ++e) {
            mark = in.at();
            uint8_t head = 0;
            // The index has room for 32 frames, but a short chunk has fewer, and a larger index
            // would reach past its frames below.
            if (!in.byte(head) || (head & 31) >= n) {
                return broken("an input event of no frame of the chunk or of no kind");
            }
            size_t frame = head & 31;
            int code = head >> 5;
            ld::InputEvent ev;
            if (code == kOtherKind) {
                uint8_t kind = 0;
                // Only the two kinds without a short code may come this way; others are refused
                // before the byte is cast to the enum.
                if (!in.byte(kind) ||
                    (kind != static_cast<uint8_t>(ld::InputEvent::Kind::TouchCancel) &&
                     kind != static_cast<uint8_t>(ld::InputEvent::Kind::Quit))) {
                    return broken("an input event of no frame of the chunk or of no kind");
                }
                ev.kind = static_cast<ld::InputEvent::Kind>(kind);
            } else {
                ev.kind = kByCode[code];
            }
            if (isTouch(ev.kind)) {
                uint64_t id = 0;
                float x = 0;
                float y = 0;
                if (!in.varint(id)) {
                    return broken("a touch is cut off");
                }
                if (id & 1) {
                    uint64_t qx = 0;
                    uint64_t qy = 0;
                    if (!in.varint(qx) || !in.varint(qy)) {
                        return broken("a touch is cut off");
                    }
                    // The writer's own limit; below it a float holds the number exactly, so
                    // dividing by 4 loses nothing.
                    if (qx >= (1u << 20) || qy >= (1u << 20)) {
                        return broken("a touch out of range");
                    }
                    x = static_cast<float>(qx) / 4;
                    y = static_cast<float>(qy) / 4;
                } else if (!in.real(x) || !in.real(y)) {
                    return broken("a touch is cut off");
                }
                int64_t touch = unzigzag(id >> 1);
                if (touch < INT32_MIN || touch > INT32_MAX || !(x == x) || !(y == y)) {
                    return broken("a touch out of range");
                }
                ev.touchId = static_cast<int>(touch);
                ev.location = {x, y};
            } else if (isKey(ev.kind)) {
                uint64_t index = 0;
                if (!in.varint(index) || index > keys.size()) {
                    return broken("a key that was never named");
                }
                if (index == keys.size()) {
                    uint64_t len = 0;
                    std::string key;
                    // The table's limit and the length are checked before the text is read, so a
                    // damaged length is never used to take bytes.
                    if (keys.size() >= kMaxKeys || !in.varint(len) || len == 0 ||
                        len > kMaxKeyName || !in.text(len, key)) {
                        return broken("a key's name is cut off or too long");
                    }
                    keys.push_back(key);
                }
                ev.key = keys[index];
            }
            // Events are appended in file order, which keeps their order within a frame as
            // recorded.
            r.frames[first + frame].input.push_back(std::move(ev));
        }
    }
    return r;
}

// Reads the whole file into memory and hands it to decode(). The bytes are freed on return, which
// works because the Replay keeps its own strings and no views into them.
ld::Result<Replay> Replay::load(const std::string& path) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec)) {
        return ld::LoadError{path, 0, "is not a replay file (no such file, or not a file)"};
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        return ld::LoadError{path, 0, "cannot be read"};
    }
    in.seekg(0, std::ios::end);
    auto size = static_cast<std::streamoff>(in.tellg());
    // A day of play is far below this; a larger file is no replay of ours.
    if (size < 0 || size > (64 << 20)) {
        return ld::LoadError{path, 0, "is not a replay (larger than 64 MB, or not a file)"};
    }
    in.seekg(0);
    std::string bytes(static_cast<size_t>(size), '\0');
    in.read(bytes.data(), size);
    // A read that comes up short, as when the file shrank in the meantime, sets the stream's fail
    // state and is caught here.
    if (!in) {
        return ld::LoadError{path, 0, "cannot be read"};
    }
    return decode(bytes, path);
}
