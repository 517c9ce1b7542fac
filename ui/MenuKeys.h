#pragma once

#include <string_view>

/// What a key stands for in the menus: a pad's d-pad and left stick are the arrows, its A is
/// Enter and its B is Escape; every other key stands for itself. Whatever answers keys in a
/// menu or a window reads them through this, so a pad works wherever the keyboard does.
[[nodiscard]] std::string_view menuKey(std::string_view key);
