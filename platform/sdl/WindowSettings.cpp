#include "platform/sdl/WindowSettings.h"

#include <algorithm>
#include <charconv>
#include <system_error>

#include "platform/core/Log.h"
#include "platform/files/ConfigFile.h"

namespace ld {
namespace {

bool parseSide(const std::string& s, int low, int& out) {
    int v = 0;
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    if (ec != std::errc() || end != s.data() + s.size() || v < low ||
        v > WindowSettings::kMaxSide) {
        return false;
    }
    out = v;
    return true;
}

}  // namespace

WindowSettings WindowSettings::load(const std::filesystem::path& path) {
    std::error_code ec;
    if (!std::filesystem::exists(path, ec)) {
        return {};
    }
    Result<std::string> text = ConfigFile::read(path);
    if (!text) {
        Log::warning(text.error().text() + "; the window opens as it does the first time");
        return {};
    }
    return parse(text.value(), path.string());
}

WindowSettings WindowSettings::parse(std::string_view text, const std::string& fileName) {
    WindowSettings settings;
    Result<ConfigFile> file = ConfigFile::parse(text, fileName);
    if (!file) {
        Log::warning(file.error().text() + "; the window opens as it does the first time");
        return settings;
    }
    for (const ConfigFile::Entry& e : file->entries) {
        std::string where = fileName + ":" + std::to_string(e.line) + ": ";
        bool ok = true;
        if (e.name == "fullscreen") {
            ok = e.value == "yes" || e.value == "no";
            settings.fullscreen = ok ? e.value == "yes" : settings.fullscreen;
        } else if (e.name == "width") {
            ok = parseSide(e.value, kMinWidth, settings.width);
        } else if (e.name == "height") {
            ok = parseSide(e.value, kMinHeight, settings.height);
        } else {
            Log::warning(where + "unknown setting \"" + e.name + "\", ignored");
            continue;
        }
        if (!ok) {
            Log::warning(where + "\"" + e.value + "\" is not a " + e.name +
                         " the window can have; the default is used");
        }
    }
    return settings;
}

WindowSettings WindowSettings::accepted() const {
    return {fullscreen, std::clamp(width, kMinWidth, kMaxSide),
            std::clamp(height, kMinHeight, kMaxSide)};
}

std::string WindowSettings::text() const {
    // A window the system let shrink past the minimum is written as the minimum, so the next
    // start reads back what it wrote.
    WindowSettings kept = accepted();
    return "# The game's window as it was left; written by Lantern Dash.\n"
           "fullscreen = " +
           std::string(kept.fullscreen ? "yes" : "no") + "\nwidth = " + std::to_string(kept.width) +
           "\nheight = " + std::to_string(kept.height) + "\n";
}

bool WindowSettings::save(const std::filesystem::path& path) const {
    return ConfigFile::save(path, text());
}

}  // namespace ld
