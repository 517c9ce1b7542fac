#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Result.h"

namespace ld {

/// Finds the game's files below one resource root. Game names are relative paths with
/// forward slashes ("config/level.plist", "map/00007.tmx"); a name that could leave the
/// root is refused.
///
/// The root is the one set with setResourceRoot (the "--resources" option), else the first
/// existing folder of defaultRoots().
class FileUtils {
public:
    static FileUtils& getInstance();

    /// Where the game looks for its resources, in order: "Resources/" next to the
    /// executable (an unpacked archive), the install prefix's "share/lantern-dash/Resources"
    /// found from the executable's folder (so a staged or moved install works too), the
    /// source tree's (a development build).
    [[nodiscard]] static std::vector<std::filesystem::path> defaultRoots();

    /// Uses this folder as the resource root from now on; an empty path restores the
    /// default search.
    void setResourceRoot(const std::filesystem::path& root);
    /// The root in use (found on first use when none was set).
    [[nodiscard]] const std::filesystem::path& resourceRoot();

    /// Why a game name is refused, or nothing when it is acceptable: empty names, absolute
    /// paths, drive letters, backslashes, NUL bytes and ".." components are refused.
    [[nodiscard]] static std::optional<std::string> checkName(std::string_view name);

    /// The game name of a file named relative to another game file's folder (an atlas's
    /// picture, a map's tileset): "map/a.tmx" + "../tiles/t.tsx" gives "tiles/t.tsx". An
    /// error when the result would leave the root or the relative name is absolute.
    [[nodiscard]] static Result<std::string> resolveRelative(std::string_view base,
                                                             std::string_view relative);

    /// The full path of a game name below the root (the file need not exist).
    [[nodiscard]] Result<std::filesystem::path> fullPath(std::string_view name);
    /// Whether the name is acceptable and names an existing regular file.
    [[nodiscard]] bool exists(std::string_view name);
    /// The whole contents of the file a game name names. Errors name the game name.
    [[nodiscard]] Result<std::string> readFile(std::string_view name);

    /// The whole contents of a file given by its own path (tools, tests, the store).
    [[nodiscard]] static Result<std::string> readPath(const std::filesystem::path& path);
    /// The same for a file from outside that must be small (a script, a settings file): only
    /// a regular file of at most maxBytes is read, so that a device, a pipe or a huge file
    /// cannot make the game read without end. The error says the limit.
    [[nodiscard]] static Result<std::string> readSmallFile(const std::filesystem::path& path,
                                                           size_t maxBytes);

private:
    FileUtils() = default;
    std::filesystem::path m_root;
};

}  // namespace ld
