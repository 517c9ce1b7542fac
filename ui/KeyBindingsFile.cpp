#include "ui/KeyBindingsFile.h"

#include <algorithm>
#include <cctype>
#include <set>
#include <system_error>

#include "platform/app/KeyNames.h"
#include "platform/core/Log.h"
#include "platform/files/ConfigFile.h"

namespace {

std::string lower(std::string_view s) {
    std::string out(s);
    std::transform(out.begin(), out.end(), out.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return out;
}

std::string trimmed(std::string_view s) {
    size_t a = s.find_first_not_of(" \t");
    size_t b = s.find_last_not_of(" \t");
    return a == std::string_view::npos ? std::string() : std::string(s.substr(a, b - a + 1));
}

std::string actionNames(const KeyBindings& defaults) {
    std::string names;
    for (const auto& [action, keys] : defaults) {
        names += (names.empty() ? "" : ", ") + action;
    }
    return names;
}

}  // namespace

ld::Result<KeyBindings> KeyBindingsFile::parse(std::string_view text, const std::string& fileName,
                                               const KeyBindings& defaults) {
    ld::Result<ld::ConfigFile> file = ld::ConfigFile::parse(text, fileName);
    if (!file) {
        return file.error();
    }
    // The actions the file names anywhere: the others keep their default keys, which the
    // file's keys must leave alone.
    std::set<std::string> named;
    for (const ld::ConfigFile::Entry& e : file->entries) {
        named.insert(lower(e.name));
    }
    KeyBindings bindings = defaults;
    std::map<std::string, int> namedOn;
    for (const ld::ConfigFile::Entry& e : file->entries) {
        auto fail = [&](const std::string& message) -> ld::Result<KeyBindings> {
            return ld::LoadError{fileName, e.line, message};
        };
        std::string action = lower(e.name);
        if (!defaults.contains(action)) {
            return fail("no action \"" + e.name + "\" (the actions are " + actionNames(defaults) +
                        ")");
        }
        if (auto it = namedOn.find(action); it != namedOn.end()) {
            return fail(action + " has its keys on line " + std::to_string(it->second) +
                        " already");
        }
        std::vector<std::string> keys;
        std::string_view rest = e.value;
        while (!rest.empty() || !keys.empty()) {
            size_t comma = rest.find(',');
            std::string written = trimmed(rest.substr(0, comma));
            if (written.empty()) {
                return fail("an empty key name in the keys of " + action);
            }
            std::string key = ld::KeyNames::find(written);
            if (key.empty()) {
                return fail("\"" + written + "\" is not the name of a key");
            }
            if (key != lower(written)) {
                return fail("\"" + written + "\" is called \"" + key + "\" here");
            }
            for (const auto& [other, otherKeys] : bindings) {
                bool fromFile = namedOn.contains(other);
                if (other == action || (!fromFile && named.contains(other)) ||
                    std::find(otherKeys.begin(), otherKeys.end(), key) == otherKeys.end()) {
                    continue;
                }
                return fail(
                    "\"" + key + "\" is the key of " + other +
                    (fromFile ? " on line " + std::to_string(namedOn[other]) : " by default") +
                    "; a key does one action");
            }
            if (std::find(keys.begin(), keys.end(), key) == keys.end()) {
                keys.push_back(key);
            }
            if (comma == std::string_view::npos) {
                break;
            }
            rest = rest.substr(comma + 1);
        }
        if (keys.empty()) {
            return fail(action + " has no key");
        }
        namedOn[action] = e.line;
        bindings[action] = std::move(keys);
    }
    return bindings;
}

KeyBindingsFile::Loaded KeyBindingsFile::load(const std::filesystem::path& path,
                                              const KeyBindings& defaults) {
    std::error_code ec;
    if (!std::filesystem::exists(path, ec)) {
        return {defaults, {}};
    }
    ld::Result<std::string> text = ld::ConfigFile::read(path);
    ld::Result<KeyBindings> bindings =
        text ? parse(text.value(), path.string(), defaults) : ld::Result<KeyBindings>(text.error());
    if (bindings) {
        ld::Log::info("keys from " + path.string() + ": " + describe(bindings.value()));
        return {bindings.value(), {}};
    }
    std::string problem =
        bindings.error().text() +
        "; the file is not used, and the keys are the default ones: " + describe(defaults);
    ld::Log::warning(problem);
    return {defaults, problem};
}

std::filesystem::path KeyBindingsFile::defaultPath() {
    return ld::ConfigFile::directory() / kFileName;
}

std::string KeyBindingsFile::describe(const KeyBindings& bindings) {
    std::string text;
    for (const auto& [action, keys] : bindings) {
        text += (text.empty() ? "" : "; ") + action + " =";
        for (size_t i = 0; i < keys.size(); ++i) {
            text += (i ? ", " : " ") + keys[i];
        }
    }
    return text;
}
