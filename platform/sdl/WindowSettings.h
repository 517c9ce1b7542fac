#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace ld {

/// The window as the player left it, kept in "window.conf" in the settings folder
/// (ConfigFile::directory()) and written by the game:
///
///     fullscreen = no
///     width = 960
///     height = 576
///
/// The size is the window's when it was last in a window, in the desktop's units (points,
/// not pixels, on a high-density screen). A value that cannot be read is named in the log
/// with its file and line, and its default holds; so does everything in a file that does
/// not parse. The window cannot be made smaller than the smallest size read back.
struct WindowSettings {
    static constexpr const char* kFileName = "window.conf";
    static constexpr int kMinWidth = 400;
    static constexpr int kMinHeight = 240;
    static constexpr int kMaxSide = 16384;

    bool fullscreen = false;
    int width = 800;
    int height = 480;

    /// The defaults when the file is missing; see above for a broken one.
    [[nodiscard]] static WindowSettings load(const std::filesystem::path& path);
    /// The settings a file's text gives, named as fileName in the log.
    [[nodiscard]] static WindowSettings parse(std::string_view text, const std::string& fileName);
    /// The file's text.
    /// The sides held to what load() accepts.
    [[nodiscard]] WindowSettings accepted() const;
    /// The file's text, of the accepted sides.
    [[nodiscard]] std::string text() const;
    /// False (logged) when the file cannot be written.
    bool save(const std::filesystem::path& path) const;

    bool operator==(const WindowSettings&) const = default;
};

}  // namespace ld
