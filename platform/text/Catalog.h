#pragma once

#include <algorithm>
#include <cstdio>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "platform/core/Result.h"
#include "platform/text/PoFile.h"

namespace ld {

/// The texts the player sees, in the chosen language. The game's texts are Chinese and are
/// their own keys; another language is a gettext file "po/<code>.po" below the resources.
class Catalog {
public:
    static Catalog& getInstance();

    /// The source language: choosing it drops any translation.
    static constexpr std::string_view sourceLanguage = "zh";

    /// Loads "po/<code>.po". A missing or broken file leaves the language as it was and says
    /// why; a code that is not 2 to 8 lowercase letters is refused before any file is read.
    [[nodiscard]] std::optional<LoadError> setLanguage(std::string_view code);
    [[nodiscard]] const std::string& language() const { return m_language; }
    /// Counts the changes of language, so that a text set earlier knows to look again.
    [[nodiscard]] unsigned generation() const { return m_generation; }

    /// The translation of a source text, or the text itself; no copy is made.
    [[nodiscard]] std::string_view translate(std::string_view source) const;
    [[nodiscard]] const Translations& entries() const { return m_entries; }

    /// The resource to load for a game name in the current language: "lang/<code>/" + name
    /// where that file exists (a picture with words drawn for the language), else the name
    /// itself. No copy in the source language; the result lives as long as name does.
    [[nodiscard]] const std::string& resourceFor(const std::string& name);
    /// The game name a resource stands for: "lang/<code>/" taken off a language's variant.
    [[nodiscard]] static std::string_view gameName(std::string_view resource);

private:
    // Names already looked for in this language, and what they resolved to.
    Translations m_resources;
    std::string m_language{sourceLanguage};
    Translations m_entries;
    unsigned m_generation = 0;
};

/// Shorthand for Catalog::getInstance().translate(source).
[[nodiscard]] std::string_view tr(std::string_view source);

/// printf with the translation of a format ("距离 %d 米"). The reader refuses a translation
/// whose conversions differ from its source's, so the arguments always fit.
template <class First, class... Rest>
[[nodiscard]] std::string trFormat(const char* format, First first, Rest... rest) {
    const char* translated = tr(format).data();
    char buf[256];
    const int n = std::snprintf(buf, sizeof buf, translated, first, rest...);
    if (n < 0) {
        return {};
    }
    if (static_cast<size_t>(n) < sizeof buf) {
        return std::string(buf, static_cast<size_t>(n));
    }
    std::string out(static_cast<size_t>(n), '\0');
    std::snprintf(out.data(), out.size() + 1, translated, first, rest...);
    return out;
}

/// The same into a caller's buffer, cut to fit, with no allocation (for a text set every
/// frame); returns the text written.
template <size_t N, class First, class... Rest>
std::string_view trFormatInto(char (&buf)[N], const char* format, First first, Rest... rest) {
    const int n = std::snprintf(buf, N, tr(format).data(), first, rest...);
    return n < 0 ? std::string_view{}
                 : std::string_view(buf, std::min(static_cast<size_t>(n), N - 1));
}

/// Reads an environment variable; null when it is not set.
using EnvReader = std::function<const char*(const char*)>;

/// The first of the languages the desktop asks for (LANGUAGE's list, then LC_ALL, LC_MESSAGES
/// and LANG, as gettext reads them) that is one of `known`; nullopt when none is.
[[nodiscard]] std::optional<std::string> systemLanguage(
    const EnvReader& env, std::initializer_list<std::string_view> known);
/// The process's own environment.
[[nodiscard]] const char* processEnv(const char* name);

/// The language to start in: the command line's, else the stored choice (when it is one the
/// game offers), else (on the desktop
/// only, so that a headless run reads the same whatever the machine) the system's, else the
/// source language.
[[nodiscard]] std::string startLanguage(std::string_view commandLine, std::string_view stored,
                                        bool desktop, const EnvReader& env);

}  // namespace ld
