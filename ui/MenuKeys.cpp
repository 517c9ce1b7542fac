#include "ui/MenuKeys.h"

#include <utility>

std::string_view menuKey(std::string_view key) {
    static constexpr std::pair<std::string_view, std::string_view> kPad[] = {
        {"pad_up", "up"},       {"pad_down", "down"}, {"pad_left", "left"},
        {"pad_right", "right"}, {"pad_a", "enter"},   {"pad_b", "escape"},
    };
    for (const auto& [pad, menu] : kPad) {
        if (key == pad) {
            return menu;
        }
    }
    return key;
}
