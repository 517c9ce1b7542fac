#pragma once

#include <cstdint>
#include <string_view>

/// The "reduce flashing" setting, for players whom bright flashes and a shaking screen
/// trouble: the screen-clear blast and the fireworks are drawn faint and the map shakes a
/// quarter as far. Read from the store at every use, so a change applies to the next effect.
namespace ReducedFlashing {

/// The opacity, of 255, that a flashing effect reaches while the setting is on.
inline constexpr uint8_t kPeakOpacity = 96;

[[nodiscard]] bool isOn();
/// 255, or kPeakOpacity while the setting is on.
[[nodiscard]] uint8_t peakOpacity();
/// The shake amplitude to use for the one asked for.
[[nodiscard]] int shakeAmplitude(int amplitude);
/// Whether a named frame animation is one that flashes (the fireworks).
[[nodiscard]] bool flashes(std::string_view animationName);

}  // namespace ReducedFlashing
