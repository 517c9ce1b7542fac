#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "ui/KeyBindingsFile.h"

/// What a key or a gamepad button does. In a run: the three controls and the pause; in a
/// window: its confirm and its back button; in menus: moving the focus.
enum class InputAction {
    Jump,
    Attack,
    Firecracker,
    Pause,
    Confirm,
    Back,
    Up,
    Down,
    Left,
    Right,
};

/// Where the player's last input came from; the on-screen buttons show the keys of the one
/// in use.
enum class InputDevice { Touch, Keyboard, Gamepad };

/// The table from keys to what they do: keyboard keys by the platform's names ("space", "j",
/// "escape"), gamepad buttons by the names the platform gives them ("pad_a", "pad_start",
/// "pad_up"). A key may do several things; which one counts depends on what is on screen. The
/// table is data, so a player's own bindings can replace it.
class Bindings {
public:
    struct Binding {
        std::string key;
        InputAction action;
        bool operator==(const Binding&) const = default;
    };

    static Bindings* getInstance();

    /// The game's own table.
    [[nodiscard]] static const std::vector<Binding>& defaults();
    /// Replaces the table (the defaults when empty).
    void setTable(std::vector<Binding> table);
    /// The player's own keys for the run's four actions (jump, attack, firecracker, pause)
    /// from a bindings file (KeyBindingsFile) over the defaults; the windows' and menus' keys
    /// stay the game's. A missing file changes nothing; a refused one leaves the defaults and
    /// the returned text says why (the log says it too).
    std::string useFile(const std::filesystem::path& path);
    /// The keys a bindings file lays its own over: the default ones of its four actions.
    [[nodiscard]] static KeyBindings fileDefaults();
    [[nodiscard]] const std::vector<Binding>& table() const { return m_table; }

    [[nodiscard]] bool does(std::string_view key, InputAction action) const;
    /// The first key of the device that does the action, or empty when it has none.
    [[nodiscard]] std::string_view keyFor(InputAction action, InputDevice device) const;

    /// Gamepad buttons are named "pad_…"; every other key is the keyboard's.
    [[nodiscard]] static InputDevice deviceOf(std::string_view key);
    /// A key as a player reads it on a hint: "Space", "J", "Esc", and a gamepad's
    /// buttons by their letters ("A", "Start").
    [[nodiscard]] static std::string hintText(std::string_view key);

private:
    Bindings();
    std::vector<Binding> m_table;
};
