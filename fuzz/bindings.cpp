// fuzz-links: ld_ui
#include <cstddef>
#include <cstdint>
#include <map>
#include <string>

#include "Promises.h"
#include "platform/app/KeyNames.h"
#include "platform/files/ConfigFile.h"
#include "ui/Bindings.h"
#include "ui/KeyBindingsFile.h"

namespace {

// What a player would write to get these bindings.
std::string fileText(const KeyBindings& bindings) {
    std::string text;
    for (const auto& [action, keys] : bindings) {
        text += action + " =";
        for (size_t i = 0; i < keys.size(); ++i) {
            text += (i ? ", " : " ") + keys[i];
        }
        text += "\n";
    }
    return text;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using fuzz::promise;
    if (size > ld::ConfigFile::kMaxBytes) {
        return -1;
    }
    static const KeyBindings defaults = Bindings::fileDefaults();
    std::string_view text = fuzz::textOf(data, size);
    auto bindings = KeyBindingsFile::parse(text, "fuzz.conf", defaults);
    if (!bindings) {
        fuzz::promiseNamed(bindings.error(), "fuzz.conf", text);
        return 0;
    }
    promise(bindings->size() == defaults.size(), "actions came or went");
    std::map<std::string, std::string> actionOf;
    for (const auto& [action, keys] : bindings.value()) {
        promise(defaults.contains(action), "no action " + action);
        promise(!keys.empty(), action + " has no key");
        for (const std::string& key : keys) {
            promise(ld::KeyNames::find(key) == key, "\"" + key + "\" is no key's name");
            auto [at, fresh] = actionOf.emplace(key, action);
            promise(fresh, key + " does " + at->second + " and " + action);
        }
    }
    std::string again = fileText(bindings.value());
    auto reread = KeyBindingsFile::parse(again, "again.conf", defaults);
    promise(reread && reread.value() == bindings.value(),
            "read back differently: " + again +
                (reread ? KeyBindingsFile::describe(reread.value()) : reread.error().text()));
    return 0;
}
