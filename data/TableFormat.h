#pragma once

#include <cstdint>

/// The data tables' file format: every integer column is stored XORed with one 32-bit mask.
/// The table tool and the game's reader both use this, so the mask lives only here.
namespace TableFormat {

inline constexpr uint32_t kIntegerMask = 0x5A17C0DEu;

[[nodiscard]] constexpr int32_t mask(int32_t value) {
    return static_cast<int32_t>(static_cast<uint32_t>(value) ^ kIntegerMask);
}

[[nodiscard]] constexpr int32_t unmask(int32_t stored) {
    return static_cast<int32_t>(static_cast<uint32_t>(stored) ^ kIntegerMask);
}

}  // namespace TableFormat
