#include <charconv>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "app/JsonWriter.h"
#include "app/SaveLock.h"
#include "app/StateDump.h"
#include "data/StoreKeys.h"
#include "platform/store/KeyValueStore.h"
#include "tools/Command.h"

namespace tool {
namespace {

namespace fs = std::filesystem;

// The words of a save command with its --save-dir taken out.
struct SaveArgs {
    fs::path dir;
    std::vector<std::string> words;
};

std::optional<SaveArgs> parseArgs(const std::vector<std::string>& args) {
    SaveArgs out;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (a == "--save-dir") {
            if (i + 1 >= args.size() || args[i + 1].empty()) {
                return std::nullopt;
            }
            out.dir = args[++i];
        } else if (a.starts_with("--save-dir=") && a.size() > 11) {
            out.dir = a.substr(11);
        } else {
            out.words.push_back(a);
        }
    }
    if (out.dir.empty()) {
        out.dir = ld::KeyValueStore::defaultDirectory();
    }
    return out;
}

fs::path storeFile(const fs::path& dir) {
    return dir / ld::KeyValueStore::kFileName;
}

const char* typeName(StoreType type) {
    switch (type) {
        case StoreType::Bool:
            return "a bool (true or false)";
        case StoreType::Int:
            return "an integer";
        case StoreType::Text:
            return "a text";
    }
    return "";
}

std::optional<StoreKeys::Found> knownKey(const std::string& name) {
    auto found = StoreKeys::find(name);
    if (!found) {
        std::fprintf(stderr,
                     "lantern-tool save: unknown key \"%s\" (`lantern-tool save keys` lists "
                     "them)\n",
                     name.c_str());
    }
    return found;
}

// A value as the game reads it: the stored one, or the key's default.
std::string readValue(ld::KeyValueStore* store, const StoreKey& key, const std::string& name) {
    switch (key.type) {
        case StoreType::Bool: {
            bool v = store ? store->getBoolForKey(name, key.defaultBool()) : key.defaultBool();
            return v ? "true" : "false";
        }
        case StoreType::Int:
            return std::to_string(
                store ? store->getIntegerForKey(name, key.defaultValue, key.lowestRead, INT32_MAX)
                      : key.defaultValue);
        case StoreType::Text:
            return store ? store->getStringForKey(name, key.defaultText) : key.defaultText;
    }
    return {};
}

// The save as the game would read it, written to in no way; `ok` false (said on stderr)
// when it exists and cannot be read. No file: no store, the defaults.
std::unique_ptr<ld::KeyValueStore> openExisting(const fs::path& dir, bool& ok) {
    ok = true;
    std::error_code ec;
    fs::file_status status = fs::symlink_status(storeFile(dir), ec);
    if (ec && ec != std::errc::no_such_file_or_directory && ec != std::errc::not_a_directory) {
        std::fprintf(stderr, "lantern-tool save: cannot look up %s: %s\n",
                     storeFile(dir).string().c_str(), ec.message().c_str());
        ok = false;
        return nullptr;
    }
    if (!fs::exists(status)) {
        return nullptr;
    }
    auto store = ld::KeyValueStore::openReadOnly(storeFile(dir), "");
    if (!store->unreadable().empty()) {
        std::fprintf(stderr, "lantern-tool save: %s cannot be read (%s)\n",
                     storeFile(dir).string().c_str(), store->unreadable().c_str());
        ok = false;
        return nullptr;
    }
    return store;
}

int saveDump(const std::vector<std::string>& args) {
    auto parsed = parseArgs(args);
    if (!parsed || !parsed->words.empty()) {
        std::fprintf(stderr, "usage: lantern-tool save dump [--save-dir DIR]\n");
        return 2;
    }
    bool ok = true;
    auto store = openExisting(parsed->dir, ok);
    if (!ok) {
        return 1;
    }
    ld::JsonWriter json;
    if (store) {
        ld::writeStoreObject(json, *store);
    } else {
        json.beginObject();
        json.endObject();
    }
    std::fputs(json.text().c_str(), stdout);
    return 0;
}

int saveGet(const std::vector<std::string>& args) {
    auto parsed = parseArgs(args);
    if (!parsed || parsed->words.size() != 1) {
        std::fprintf(stderr, "usage: lantern-tool save get KEY [--save-dir DIR]\n");
        return 2;
    }
    const std::string& name = parsed->words[0];
    auto found = knownKey(name);
    if (!found) {
        return 2;
    }
    bool ok = true;
    auto store = openExisting(parsed->dir, ok);
    if (!ok) {
        return 1;
    }
    std::printf("%s\n", readValue(store.get(), *found->key, name).c_str());
    return 0;
}

int saveSet(const std::vector<std::string>& args) {
    auto parsed = parseArgs(args);
    if (!parsed || parsed->words.size() != 2) {
        std::fprintf(stderr, "usage: lantern-tool save set KEY VALUE [--save-dir DIR]\n");
        return 2;
    }
    const std::string& name = parsed->words[0];
    const std::string& text = parsed->words[1];
    auto found = knownKey(name);
    if (!found) {
        return 2;
    }
    const StoreKey& key = *found->key;
    bool flag = false;
    int number = 0;
    bool ok = true;
    if (key.type == StoreType::Bool) {
        ok = text == "true" || text == "false";
        flag = text == "true";
    } else if (key.type == StoreType::Int) {
        auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), number);
        ok = !text.empty() && ec == std::errc() && end == text.data() + text.size();
    }
    if (!ok) {
        std::fprintf(stderr, "lantern-tool save: %s holds %s, not \"%s\"; nothing written\n",
                     name.c_str(), typeName(key.type), text.c_str());
        return 2;
    }
    ld::SaveLock::Attempt lock = ld::SaveLock::tryAcquire(parsed->dir);
    if (!lock.lock) {
        if (lock.heldElsewhere) {
            std::fprintf(stderr,
                         "lantern-tool save: the game is running on the save in %s; nothing "
                         "written\n",
                         parsed->dir.string().c_str());
        } else {
            std::fprintf(stderr,
                         "lantern-tool save: the save in %s cannot be locked (%s); nothing "
                         "written\n",
                         parsed->dir.string().c_str(), lock.problem.c_str());
        }
        return 1;
    }
    auto store = ld::KeyValueStore::open(storeFile(parsed->dir));
    if (!store->isPersistent()) {
        std::fprintf(stderr, "lantern-tool save: %s: %s; nothing written\n",
                     storeFile(parsed->dir).string().c_str(), store->notKept().c_str());
        return 1;
    }
    bool written = false;
    switch (key.type) {
        case StoreType::Bool:
            written = store->setBoolForKey(name, flag);
            break;
        case StoreType::Int:
            // The same clamp as the game's own write.
            written = store->setIntegerForKey(name, key.clamp(number));
            break;
        case StoreType::Text:
            written = store->setStringForKey(name, text);
            break;
    }
    if (!written) {
        std::fprintf(stderr, "lantern-tool save: writing %s failed\n", name.c_str());
        return 1;
    }
    std::printf("%s = %s\n", name.c_str(), readValue(store.get(), key, name).c_str());
    return 0;
}

int saveKeys(const std::vector<std::string>& args) {
    if (!args.empty()) {
        std::fprintf(stderr, "usage: lantern-tool save keys\n");
        return 2;
    }
    for (const StoreKey* key : StoreKeys::all()) {
        std::string name = key->pattern;
        if (key->numbered()) {
            name += " (" + std::to_string(key->first) + " to " + std::to_string(key->last) + ")";
        }
        std::string def = key->type == StoreType::Bool ? (key->defaultBool() ? "true" : "false")
                          : key->type == StoreType::Int
                              ? std::to_string(key->defaultValue)
                              : "\"" + std::string(key->defaultText) + "\"";
        const char* type = key->type == StoreType::Bool  ? "bool"
                           : key->type == StoreType::Int ? "int"
                                                         : "text";
        std::printf("%-40s %-5s default %s\n", name.c_str(), type, def.c_str());
    }
    return 0;
}

const Registration dumpCommand({"save", "dump", "[--save-dir DIR]",
                                "print every key the save holds as JSON, as the game reads it",
                                saveDump});
const Registration getCommand({"save", "get", "KEY [--save-dir DIR]",
                               "print one key of the save (its default when it is not stored)",
                               saveGet});
const Registration setCommand({"save", "set", "KEY VALUE [--save-dir DIR]",
                               "write one key of the save, typed and clamped as the game "
                               "writes it; refused while the game runs on the save",
                               saveSet});
const Registration keysCommand({"save", "keys", "",
                                "list the keys the game stores, with their types and defaults",
                                saveKeys});

}  // namespace
}  // namespace tool
