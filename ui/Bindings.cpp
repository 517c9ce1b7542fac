#include "ui/Bindings.h"

#include <cctype>

#include "platform/core/Singleton.h"
#include "ui/KeyBindingsFile.h"

namespace {

using A = InputAction;

// What a bindings file may set: the run's controls. The windows' confirm and back share keys
// with them (Enter and pad A, Escape and pad B), which a file could not say without a key
// doing two things.
constexpr std::pair<const char*, InputAction> kFileActions[] = {
    {"jump", A::Jump},
    {"attack", A::Attack},
    {"firecracker", A::Firecracker},
    {"pause", A::Pause},
};

}  // namespace

Bindings* Bindings::getInstance() {
    return ld::Singleton<Bindings>::get([] { return new Bindings(); });
}

Bindings::Bindings() : m_table(defaults()) {}

const std::vector<Bindings::Binding>& Bindings::defaults() {
    // The first key of each device for an action is the one its hint shows.
    static const std::vector<Binding> table = {
        {"space", A::Jump},      {"up", A::Jump},       {"w", A::Jump},
        {"j", A::Attack},        {"x", A::Attack},      {"k", A::Firecracker},
        {"c", A::Firecracker},   {"escape", A::Pause},  {"p", A::Pause},
        {"enter", A::Confirm},   {"escape", A::Back},   {"up", A::Up},
        {"down", A::Down},       {"left", A::Left},     {"right", A::Right},
        {"pad_a", A::Jump},      {"pad_x", A::Attack},  {"pad_b", A::Firecracker},
        {"pad_start", A::Pause}, {"pad_a", A::Confirm}, {"pad_b", A::Back},
        {"pad_up", A::Up},       {"pad_down", A::Down}, {"pad_left", A::Left},
        {"pad_right", A::Right},
    };
    return table;
}

void Bindings::setTable(std::vector<Binding> table) {
    if (table.empty()) {
        m_table = defaults();
    } else {
        m_table = std::move(table);
    }
}

KeyBindings Bindings::fileDefaults() {
    KeyBindings defaultsForFile;
    for (const auto& [name, action] : kFileActions) {
        std::vector<std::string>& keys = defaultsForFile[name];
        for (const Binding& b : defaults()) {
            if (b.action == action) {
                keys.push_back(b.key);
            }
        }
    }
    return defaultsForFile;
}

std::string Bindings::useFile(const std::filesystem::path& path) {
    KeyBindings defaultsForFile = fileDefaults();
    KeyBindingsFile::Loaded loaded = KeyBindingsFile::load(path, defaultsForFile);
    std::vector<Binding> table;
    for (const auto& [name, action] : kFileActions) {
        for (const std::string& key : loaded.bindings[name]) {
            table.push_back({key, action});
        }
    }
    for (const Binding& b : defaults()) {
        bool fromFile = false;
        for (const auto& [name, action] : kFileActions) {
            fromFile = fromFile || b.action == action;
        }
        if (!fromFile) {
            table.push_back(b);
        }
    }
    setTable(std::move(table));
    return loaded.problem;
}

bool Bindings::does(std::string_view key, InputAction action) const {
    for (const Binding& b : m_table) {
        if (b.action == action && b.key == key) {
            return true;
        }
    }
    return false;
}

std::string_view Bindings::keyFor(InputAction action, InputDevice device) const {
    for (const Binding& b : m_table) {
        if (b.action == action && deviceOf(b.key) == device) {
            return b.key;
        }
    }
    return {};
}

InputDevice Bindings::deviceOf(std::string_view key) {
    return key.starts_with("pad_") ? InputDevice::Gamepad : InputDevice::Keyboard;
}

std::string Bindings::hintText(std::string_view key) {
    static constexpr std::pair<std::string_view, std::string_view> kNames[] = {
        {"space", "Space"},   {"escape", "Esc"},      {"enter", "Enter"},     {"backspace", "Back"},
        {"tab", "Tab"},       {"up", "Up"},           {"down", "Down"},       {"left", "Left"},
        {"right", "Right"},   {"pad_start", "Start"}, {"pad_back", "Back"},   {"pad_up", "Up"},
        {"pad_down", "Down"}, {"pad_left", "Left"},   {"pad_right", "Right"},
    };
    for (const auto& [name, text] : kNames) {
        if (key == name) {
            return std::string(text);
        }
    }
    if (key.starts_with("pad_")) {
        key.remove_prefix(4);
    }
    // Single letters and the rest read best in capitals: "J", "A", "F1", "Left_shift".
    std::string text(key);
    if (!text.empty()) {
        text[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(text[0])));
    }
    if (text.size() <= 3) {
        for (char& c : text) {
            c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        }
    }
    return text;
}
