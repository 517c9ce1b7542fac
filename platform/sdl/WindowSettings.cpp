#include "platform/sdl/WindowSettings.h"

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

std::string WindowSettings::text() const {
    return "# The game's window as it was left; written by Lantern Dash.\n"
           "fullscreen = " +
           std::string(fullscreen ? "yes" : "no") + "\nwidth = " + std::to_string(width) +
           "\nheight = " + std::to_string(height) + "\n";
}

bool WindowSettings::save(const std::filesystem::path& path) const {
    return ConfigFile::save(path, text());
}

}  // namespace ld
