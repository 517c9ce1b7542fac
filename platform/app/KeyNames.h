#pragma once

#include <span>
#include <string>
#include <string_view>

namespace ld {

/// The names the engine gives keys, which key-binding files, scripts and the input backends
/// share: "a".."z", "0".."9", "space", "enter", "escape", "backspace", "tab", "left", "right",
/// "up", "down", "f11", the pads' "pad_a".."pad_right", and the other keys by SDL's name in
/// lower case with "_" for spaces ("left_shift", "keypad_1").
namespace KeyNames {

/// The pads' keys, in the order of PadButton: "pad_a", "pad_b", "pad_x", "pad_y",
/// "pad_start", "pad_back", "pad_up", "pad_down", "pad_left", "pad_right".
[[nodiscard]] std::span<const std::string_view> padKeys();
[[nodiscard]] bool isPadKey(std::string_view name);

/// The engine's name of the key a player calls name ("Space", "Left Shift", "return",
/// "pad_a"): the name itself when the engine uses it, another when the engine calls that
/// key otherwise ("enter" for "return"), empty when no key or pad button has that name.
[[nodiscard]] std::string find(std::string_view name);

}  // namespace KeyNames

}  // namespace ld
