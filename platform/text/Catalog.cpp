#include "platform/text/Catalog.h"

#include <cstdlib>

#include "platform/core/Singleton.h"
#include "platform/files/FileUtils.h"

namespace ld {

Catalog& Catalog::getInstance() {
    return *Singleton<Catalog>::get([] { return new Catalog; });
}

std::optional<LoadError> Catalog::setLanguage(std::string_view code) {
    const std::string file = "po/" + std::string(code) + ".po";
    bool plain = code.size() >= 2 && code.size() <= 8;
    for (char c : code) {
        plain = plain && c >= 'a' && c <= 'z';
    }
    if (!plain) {
        return LoadError{std::string(code), 0, "not a language code (2 to 8 lowercase letters)"};
    }
    if (code == m_language) {
        return std::nullopt;
    }
    if (code == sourceLanguage) {
        m_entries.clear();
    } else {
        auto loaded = PoFile::readResource(file);
        if (!loaded.ok()) {
            return loaded.error();
        }
        m_entries = std::move(loaded.value());
    }
    m_language = code;
    m_resources.clear();
    ++m_generation;
    return std::nullopt;
}

std::string_view Catalog::translate(std::string_view source) const {
    if (m_entries.empty()) {
        return source;
    }
    auto it = m_entries.find(source);
    return it == m_entries.end() ? source : std::string_view(it->second);
}

const std::string& Catalog::resourceFor(const std::string& name) {
    if (m_language == sourceLanguage) {
        return name;
    }
    if (auto it = m_resources.find(name); it != m_resources.end()) {
        return it->second;
    }
    std::string variant = "lang/" + m_language + "/" + name;
    if (!FileUtils::getInstance().exists(variant)) {
        variant = name;
    }
    return m_resources.emplace(name, std::move(variant)).first->second;
}

std::string_view Catalog::gameName(std::string_view resource) {
    constexpr std::string_view prefix = "lang/";
    if (!resource.starts_with(prefix)) {
        return resource;
    }
    const size_t slash = resource.find('/', prefix.size());
    return slash == std::string_view::npos ? resource : resource.substr(slash + 1);
}

std::string_view tr(std::string_view source) {
    return Catalog::getInstance().translate(source);
}

std::optional<std::string> systemLanguage(const EnvReader& env,
                                          std::initializer_list<std::string_view> known) {
    auto match = [&](std::string_view locale) -> std::optional<std::string> {
        const std::string_view code = locale.substr(0, locale.find_first_of("_.@"));
        for (std::string_view k : known) {
            if (k == code) {
                return std::string(code);
            }
        }
        return std::nullopt;
    };
    // gettext ignores LANGUAGE when the locale is "C", and so do we.
    const char* all = env("LC_ALL");
    const char* messages = env("LC_MESSAGES");
    const char* lang = env("LANG");
    const char* locale = all && *all ? all : messages && *messages ? messages : lang;
    const bool cLocale = !locale || !*locale || std::string_view(locale) == "C" ||
                         std::string_view(locale) == "POSIX";
    if (const char* list = env("LANGUAGE"); list && !cLocale) {
        std::string_view rest = list;
        while (!rest.empty()) {
            const size_t colon = rest.find(':');
            if (auto found = match(rest.substr(0, colon))) {
                return found;
            }
            rest = colon == std::string_view::npos ? std::string_view{} : rest.substr(colon + 1);
        }
    }
    if (cLocale) {
        return std::nullopt;
    }
    return match(locale);
}

const char* processEnv(const char* name) {
    return std::getenv(name);
}

std::string startLanguage(std::string_view commandLine, std::string_view stored, bool desktop,
                          const EnvReader& env) {
    if (!commandLine.empty()) {
        return std::string(commandLine);
    }
    // A stored value the game never writes (a hand-edited save) counts as no choice.
    if (stored == "zh" || stored == "en") {
        return std::string(stored);
    }
    if (desktop) {
        if (auto found = systemLanguage(env, {"zh", "en"})) {
            return *found;
        }
    }
    return std::string(Catalog::sourceLanguage);
}

}  // namespace ld
