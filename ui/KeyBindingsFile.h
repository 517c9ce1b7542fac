#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Result.h"

/// Each action of the run ("jump", "attack", ...) with the names of the keys that do it.
using KeyBindings = std::map<std::string, std::vector<std::string>>;

/// The player's own keys, from "bindings.conf" in the settings folder
/// (ConfigFile::directory(): $XDG_CONFIG_HOME/lantern-dash/, by default
/// ~/.config/lantern-dash/):
///
///     # action = key, key, ...
///     jump = space, w, pad_a
///     attack = j
///
/// An action named in the file is done by exactly the keys listed there; the actions it does
/// not name keep their default keys. Keys go by the names the game gives them ("a" … "z",
/// "0" … "9", "space", "enter", "escape", "tab", "left", "right", "up", "down", "f1" …,
/// "left_shift", and a pad's "pad_a" … "pad_right"), in either case.
///
/// A file that cannot be read, or that has one bad line, is not used at all: the error
/// names the file and the line, says what is wrong, and the game plays with the default
/// keys. Bad lines: not "action = keys"; an action the game does not have, or one named
/// twice; no key; a name that is no key; a key that would do two actions.
class KeyBindingsFile {
public:
    static constexpr const char* kFileName = "bindings.conf";

    /// The defaults with the file's actions laid over them, or the first error.
    [[nodiscard]] static ld::Result<KeyBindings> parse(std::string_view text,
                                                       const std::string& fileName,
                                                       const KeyBindings& defaults);

    struct Loaded {
        KeyBindings bindings;
        /// Empty, or why the file was not used, ending with the default keys it falls back
        /// to; also written to the log as a warning.
        std::string problem;
    };
    /// The keys to play with: the file's over the defaults, or the defaults alone when
    /// there is no file or it is refused.
    [[nodiscard]] static Loaded load(const std::filesystem::path& path,
                                     const KeyBindings& defaults);
    /// bindings.conf in the settings folder.
    [[nodiscard]] static std::filesystem::path defaultPath();

    /// "jump = space, up; attack = j": the bindings as a line of text.
    [[nodiscard]] static std::string describe(const KeyBindings& bindings);
};
