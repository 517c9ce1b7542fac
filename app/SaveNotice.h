#pragma once

#include <string>

namespace ld {
class KeyValueStore;
}

/// Tells the player, for as long as the game runs, that this session's progress is not kept
/// (the save cannot be written, or another copy of the game holds it): a message box at the
/// start that says why, and a small band at the top of every screen.
class SaveNotice {
public:
    static constexpr const char* kBandText = "本次游戏进度不会保存";

    /// The message box's text for a store that keeps nothing.
    [[nodiscard]] static std::string message(const ld::KeyValueStore& store);
    /// Shows both, when the store keeps nothing; true if it did.
    static bool showIfNotKept(const ld::KeyValueStore& store);
};
