#include "platform/files/ConfigFile.h"

#include <cctype>
#include <cstdlib>
#include <fstream>
#include <system_error>

#include "platform/core/Log.h"
#include "platform/core/TextLines.h"
#include "platform/files/FileUtils.h"

namespace ld {
namespace {

std::string_view trim(std::string_view s) {
    size_t a = s.find_first_not_of(" \t\r");
    if (a == std::string_view::npos) {
        return {};
    }
    size_t b = s.find_last_not_of(" \t\r");
    return s.substr(a, b - a + 1);
}

bool isNameChar(char c) {
    return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-';
}

}  // namespace

std::filesystem::path ConfigFile::directory() {
    const char* xdg = std::getenv("XDG_CONFIG_HOME");
    // The XDG rules ignore a relative XDG_CONFIG_HOME.
    if (xdg && xdg[0] == '/') {
        return std::filesystem::path(xdg) / "lantern-dash";
    }
    const char* home = std::getenv("HOME");
    return std::filesystem::path(home && home[0] ? home : ".") / ".config/lantern-dash";
}

Result<ConfigFile> ConfigFile::parse(std::string_view text, const std::string& fileName) {
    ConfigFile file;
    CommentedLines lines(text);
    for (std::string_view line; lines.next(line);) {
        const int lineNo = lines.number();
        line = trim(line);
        if (line.empty()) {
            continue;
        }
        size_t eq = line.find('=');
        if (eq == std::string_view::npos) {
            return LoadError{fileName, lineNo,
                             "expected \"name = value\", found \"" + std::string(line) + "\""};
        }
        std::string_view name = trim(line.substr(0, eq));
        if (name.empty()) {
            return LoadError{fileName, lineNo, "a name is missing before \"=\""};
        }
        for (char c : name) {
            if (!isNameChar(c)) {
                return LoadError{fileName, lineNo, "\"" + std::string(name) + "\" is not a name"};
            }
        }
        file.entries.push_back({lineNo, std::string(name), std::string(trim(line.substr(eq + 1)))});
    }
    return file;
}

std::optional<Result<ConfigFile>> ConfigFile::load(const std::filesystem::path& path) {
    std::error_code ec;
    if (!std::filesystem::exists(path, ec)) {
        return std::nullopt;
    }
    Result<std::string> text = read(path);
    if (!text) {
        return Result<ConfigFile>(text.error());
    }
    return parse(text.value(), path.string());
}

Result<std::string> ConfigFile::read(const std::filesystem::path& path) {
    Result<std::string> text = FileUtils::readSmallFile(path, kMaxBytes);
    if (!text) {
        return LoadError{path.string(), 0, "cannot be read: " + text.error().message};
    }
    return text;
}

bool ConfigFile::save(const std::filesystem::path& path, std::string_view text) {
    std::error_code ec;
    std::filesystem::create_directories(path.parent_path(), ec);
    std::filesystem::path temporary = path;
    temporary += ".new";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out.write(text.data(), static_cast<std::streamsize>(text.size()));
        out.flush();
        if (!out) {
            Log::warning("cannot write " + path.string());
            std::filesystem::remove(temporary, ec);
            return false;
        }
    }
    std::filesystem::rename(temporary, path, ec);
    if (ec) {
        Log::warning("cannot write " + path.string() + ": " + ec.message());
        std::filesystem::remove(temporary, ec);
        return false;
    }
    return true;
}

}  // namespace ld
