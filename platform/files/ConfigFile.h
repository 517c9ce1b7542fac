#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Result.h"

namespace ld {

/// A settings file the player may read and edit: one "name = value" a line; blank lines and
/// everything after a "#" are ignored. Names are one word (letters, digits, "_" and "-");
/// the value is the rest of the line, trimmed, and may be empty.
struct ConfigFile {
    struct Entry {
        int line;
        std::string name;
        std::string value;
    };
    std::vector<Entry> entries;  // in file order

    /// The largest file load reads; a hand-written settings file is a few lines.
    static constexpr size_t kMaxBytes = 64u << 10;

    /// $XDG_CONFIG_HOME/lantern-dash, else ~/.config/lantern-dash.
    [[nodiscard]] static std::filesystem::path directory();

    /// The first bad line is the error, with the file and its number.
    [[nodiscard]] static Result<ConfigFile> parse(std::string_view text,
                                                  const std::string& fileName);
    /// Reads and parses the file; nothing when it does not exist (the defaults hold), an
    /// error naming the file when it cannot be read or does not parse.
    [[nodiscard]] static std::optional<Result<ConfigFile>> load(const std::filesystem::path& path);
    /// The text of a settings file, read as load reads it (a regular file of at most
    /// kMaxBytes); the error names the file.
    [[nodiscard]] static Result<std::string> read(const std::filesystem::path& path);
    /// Writes the text through a temporary file renamed over the old one, so that a game
    /// killed meanwhile leaves the old file or the new one, never half of one. Makes the
    /// folder when needed. False (logged) when it cannot.
    static bool save(const std::filesystem::path& path, std::string_view text);
};

}  // namespace ld
