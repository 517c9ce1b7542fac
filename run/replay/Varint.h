#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

/// The variable-length integers the replay and track files are made of: 7 bits a byte, low
/// first; signed values zigzagged so that small steps either way take one byte.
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

}  // namespace varint
