#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

/// The variable-length integers the replay and track files are made of: 7 bits a byte, low
/// first; signed values zigzagged so that small steps either way take one byte. And, for what
/// is mostly zeros, a bit stream of Exp-Golomb codes.
namespace varint {

inline void put(std::string& out, uint64_t v) {
    while (v >= 0x80) {
        out += static_cast<char>((v & 0x7f) | 0x80);
        v >>= 7;
    }
    out += static_cast<char>(v);
}

inline uint64_t zigzag(int64_t v) {
    return (static_cast<uint64_t>(v) << 1) ^ static_cast<uint64_t>(v >> 63);
}

inline int64_t unzigzag(uint64_t v) {
    return static_cast<int64_t>(v >> 1) ^ -static_cast<int64_t>(v & 1);
}

/// Reads one at `at`, moving it on; false (at unspecified) when the bytes end inside one or
/// it runs past 64 bits.
inline bool get(std::string_view bytes, size_t& at, uint64_t& out) {
    out = 0;
    for (int shift = 0; shift < 64; shift += 7) {
        if (at >= bytes.size()) {
            return false;
        }
        auto b = static_cast<uint8_t>(bytes[at++]);
        out |= static_cast<uint64_t>(b & 0x7f) << shift;
        if (!(b & 0x80)) {
            return true;
        }
    }
    return false;
}

/// Bits written high first into bytes, the last byte padded with zeros.
struct BitWriter {
    uint64_t acc = 0;
    int filled = 0;

    void put(std::string& out, uint64_t value, int bits) {
        acc = (acc << bits) | value;
        filled += bits;
        while (filled >= 8) {
            filled -= 8;
            out += static_cast<char>((acc >> filled) & 0xff);
        }
        acc &= (uint64_t{1} << filled) - 1;
    }
    /// Exp-Golomb of order k: 0 takes k + 1 bits, a large value still only twice its length.
    /// Values up to 2^48.
    void golomb(std::string& out, uint64_t v, int k) {
        uint64_t w = v + (uint64_t{1} << k);
        int n = std::bit_width(w);
        if (n - 1 - k > 0) {
            put(out, 0, n - 1 - k);
        }
        // Long codes in two pieces: the accumulator holds 56 bits past a partial byte.
        if (n > 32) {
            put(out, w >> 32, n - 32);
            put(out, w & 0xffffffffu, 32);
        } else {
            put(out, w, n);
        }
    }
    void end(std::string& out) {
        if (filled > 0) {
            put(out, 0, 8 - filled);
        }
    }
};

/// Reads what BitWriter wrote, moving `at` on byte by byte; false when the bytes end.
class BitReader {
public:
    BitReader(std::string_view bytes, size_t& at) : m_bytes(bytes), m_at(at) {}
    bool bit(int& out) {
        if (m_left == 0) {
            if (m_at >= m_bytes.size()) {
                return false;
            }
            m_byte = static_cast<uint8_t>(m_bytes[m_at++]);
            m_left = 8;
        }
        --m_left;
        out = (m_byte >> m_left) & 1;
        return true;
    }
    bool golomb(int k, uint64_t& out) {
        int zeros = 0;
        int b = 0;
        for (;;) {
            if (!bit(b)) {
                return false;
            }
            if (b) {
                break;
            }
            if (++zeros > 48) {
                return false;
            }
        }
        uint64_t w = 1;
        for (int i = 0; i < zeros + k; ++i) {
            if (!bit(b)) {
                return false;
            }
            w = w << 1 | static_cast<uint64_t>(b);
        }
        out = w - (uint64_t{1} << k);
        return true;
    }

private:
    std::string_view m_bytes;
    size_t& m_at;
    uint8_t m_byte = 0;
    int m_left = 0;
};

}  // namespace varint
