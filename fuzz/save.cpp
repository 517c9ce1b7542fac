// fuzz-links: ld_data
#include <sqlite3.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "data/StoreKeys.h"
#include "platform/core/Log.h"
#include "platform/store/KeyValueStore.h"

// The save's value reader under a hostile `kv` table. The first byte picks the file:
//   mode 0: the rest is the file's bytes as they are;
//   mode 1: our table holding the rows below; mode 2: the same beside a table of another
//   program's; mode 3: another program's database, with no `kv`.
// Rows follow as [key][kind][type][length][payload]: the key one of the game's names, any
// kind, the value an integer, real, text, blob or NULL made from the payload.
//
// What the reader promises, checked on every input:
//   - a refused input is named: a file it will not use is named in a warning (and moved
//     aside unchanged only when it is provably broken or not ours); a stored value it
//     will not use (the read gives whatever default is asked for) gets a warning naming
//     its key;
//   - an accepted value reads back the same: written again through the setter of its type
//     and read, it is the value read before, with no warning.
namespace {

namespace fs = std::filesystem;

std::vector<std::string> names() {
    std::vector<std::string> out;
    for (const StoreKey* key : StoreKeys::all()) {
        if (!key->numbered()) {
            out.push_back(key->pattern);
            continue;
        }
        for (int n = key->first; n <= key->last; ++n) {
            out.push_back(key->name(n));
        }
    }
    return out;
}

const fs::path& folder() {
    static const fs::path dir = [] {
        // tmpfs where there is one: each input commits a few transactions.
        fs::path base = fs::is_directory("/dev/shm") ? "/dev/shm" : fs::temp_directory_path();
        return base / ("lantern-fuzz-save-" + std::to_string(getpid()));
    }();
    return dir;
}

struct Capture {
    std::vector<std::string> lines;
    [[nodiscard]] bool names(const std::string& part) const {
        for (const std::string& l : lines) {
            if (l.find(part) != std::string::npos) {
                return true;
            }
        }
        return false;
    }
};

std::string bytesOf(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void fail(const char* promise, const std::string& detail) {
    std::fprintf(stderr, "broken promise: %s: %s\n", promise, detail.c_str());
    std::abort();
}

// Builds the file; returns the keys that hold a row.
std::map<std::string, bool> build(const fs::path& file, int mode, const uint8_t* p, size_t n) {
    static const std::vector<std::string> all = names();
    std::map<std::string, bool> held;
    // Made in memory and written in one go, on a connection kept for the mode: the harness's
    // own work stays small beside the reader's.
    struct Builder {
        sqlite3* db = nullptr;
        sqlite3_stmt* insert = nullptr;
        sqlite3_stmt* clear = nullptr;
    };
    static Builder builders[4];
    Builder& b = builders[mode];
    if (!b.db) {
        sqlite3_open(":memory:", &b.db);
        sqlite3_exec(b.db,
                     mode == 3 ? "CREATE TABLE notes (body);"
                     : mode == 2
                         ? "CREATE TABLE kv (key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL,"
                           " value ANY) STRICT; CREATE TABLE notes (body);"
                         : "CREATE TABLE kv (key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL,"
                           " value ANY) STRICT;",
                     nullptr, nullptr, nullptr);
        sqlite3_prepare_v2(b.db,
                           mode == 3 ? "INSERT INTO notes VALUES (?3)"
                                     : "INSERT OR REPLACE INTO kv VALUES (?1, ?2, ?3)",
                           -1, &b.insert, nullptr);
        sqlite3_prepare_v2(b.db, mode == 3 ? "DELETE FROM notes" : "DELETE FROM kv", -1, &b.clear,
                           nullptr);
    }
    sqlite3* db = b.db;
    sqlite3_stmt* insert = b.insert;
    sqlite3_step(b.clear);
    sqlite3_reset(b.clear);
    sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
    size_t at = 0;
    while (at + 4 <= n) {
        const std::string& key = all[p[at] % all.size()];
        int kind = static_cast<int8_t>(p[at + 1]);
        int type = p[at + 2] % 5;
        size_t len = std::min<size_t>(p[at + 3], n - at - 4);
        const uint8_t* payload = p + at + 4;
        at += 4 + len;
        uint8_t raw[8] = {};
        std::memcpy(raw, payload, std::min<size_t>(len, 8));
        sqlite3_bind_text(insert, 1, key.c_str(), -1, SQLITE_STATIC);
        sqlite3_bind_int(insert, 2, kind);
        switch (type) {
            case 0: {
                int64_t v;
                std::memcpy(&v, raw, 8);
                // Short payloads make small numbers, near the edges that matter.
                sqlite3_bind_int64(insert, 3, len <= 4 ? int64_t{static_cast<int32_t>(v)} - 2 : v);
                break;
            }
            case 1: {
                double v;
                std::memcpy(&v, raw, 8);
                sqlite3_bind_double(insert, 3, len == 1 ? raw[0] / 4.0 : v);
                break;
            }
            case 2:
                sqlite3_bind_text(insert, 3, reinterpret_cast<const char*>(payload),
                                  static_cast<int>(len), SQLITE_STATIC);
                break;
            case 3:
                sqlite3_bind_blob(insert, 3, payload, static_cast<int>(len), SQLITE_STATIC);
                break;
            default:
                sqlite3_bind_null(insert, 3);
                break;
        }
        if (sqlite3_step(insert) == SQLITE_DONE && mode != 3) {
            held[key] = true;
        }
        sqlite3_reset(insert);
    }
    sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_int64 length = 0;
    unsigned char* bytes = sqlite3_serialize(db, "main", &length, 0);
    std::ofstream(file, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes), static_cast<std::streamsize>(length));
    sqlite3_free(bytes);
    return held;
}

// Reads one key with two defaults; a read that follows the default refused the value.
void checkKey(ld::KeyValueStore& store, const StoreKey& key, const std::string& name, bool held,
              const Capture& log) {
    bool refused = false;
    std::string accepted;
    switch (key.type) {
        case StoreType::Bool: {
            bool a = store.getBoolForKey(name, false);
            bool b = store.getBoolForKey(name, true);
            refused = a != b;
            if (!refused) {
                store.setBoolForKey(name, a);
                if (store.getBoolForKey(name, !a) != a) {
                    fail("an accepted value reads back the same", name);
                }
            }
            break;
        }
        case StoreType::Int: {
            const int d = key.lowestRead == INT32_MIN ? 0x5a5a5a5a : key.lowestRead + 7;
            int a = store.getIntegerForKey(name, d, key.lowestRead, INT32_MAX);
            int b = store.getIntegerForKey(name, d + 1, key.lowestRead, INT32_MAX);
            refused = a != b;
            if (!refused) {
                store.setIntegerForKey(name, a);
                if (store.getIntegerForKey(name, d, key.lowestRead, INT32_MAX) != a) {
                    fail("an accepted value reads back the same", name + " " + std::to_string(a));
                }
            }
            break;
        }
        case StoreType::Text: {
            std::string a = store.getStringForKey(name, "\x01one");
            std::string b = store.getStringForKey(name, "\x01two");
            refused = a != b;
            if (!refused) {
                store.setStringForKey(name, a);
                if (store.getStringForKey(name, "\x01one") != a) {
                    fail("an accepted value reads back the same", name);
                }
            }
            break;
        }
    }
    if (refused && held && !log.names("'" + name + "'")) {
        fail("a refused value is named", name);
    }
    if (!refused && !held) {
        // Nothing stored follows no default: a key without a row must read as its default.
        fail("a key never stored gives the default", name);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) {
        return 0;
    }
    static const std::vector<std::string> all = names();
    std::error_code ec;
    if (!fs::is_directory(folder(), ec)) {
        fs::create_directories(folder(), ec);
    }
    // The store's own files, and any file it moved aside.
    for (const auto& entry : fs::directory_iterator(folder(), ec)) {
        fs::remove(entry.path(), ec);
    }
    const fs::path file = folder() / ld::KeyValueStore::kFileName;
    const int mode = data[0] % 4;
    std::map<std::string, bool> held;
    if (mode == 0) {
        std::ofstream(file, std::ios::binary)
            .write(reinterpret_cast<const char*>(data + 1), static_cast<std::streamsize>(size - 1));
    } else {
        held = build(file, mode, data + 1, size - 1);
    }
    const std::string before = bytesOf(file);

    Capture log;
    auto previous =
        ld::Log::setSink([&](ld::LogLevel, const std::string& line) { log.lines.push_back(line); });
    ld::Log::setQuiet(true);
    {
        auto store = ld::KeyValueStore::open(file);
        if (!store->movedAside().empty()) {
            if (!log.names(store->movedAside().string()) || !log.names(file.string())) {
                fail("a refused file is named", store->movedAside().string());
            }
            if (bytesOf(store->movedAside()) != before) {
                fail("a file moved aside is left as it was", store->movedAside().string());
            }
        } else if (mode == 3) {
            fail("another program's database is not taken for ours", file.string());
        } else if (mode != 0 && !store->isPersistent()) {
            fail("a sound file of ours is used", store->notKept());
        }
        if (!store->isPersistent() && !log.names(file.string())) {
            fail("a file that cannot be used is named", store->notKept());
        }
        if (mode != 0) {
            // Every key that holds a row, and a few that hold none.
            size_t spare = data[size - 1];
            for (const StoreKey* key : StoreKeys::all()) {
                for (int n = key->numbered() ? key->first : 0;
                     n <= (key->numbered() ? key->last : 0); ++n) {
                    std::string name = key->name(n);
                    bool holds = held.count(name) > 0;
                    if (holds || spare++ % 16 == 0) {
                        checkKey(*store, *key, name, holds, log);
                    }
                }
            }
        }
    }
    ld::Log::setQuiet(false);
    ld::Log::setSink(previous);
    return 0;
}
