#include "platform/store/KeyValueStore.h"

#include <sqlite3.h>

#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <ctime>
#include <limits>
#include <system_error>

#include "platform/core/Clock.h"
#include "platform/core/Log.h"
#include "platform/core/Singleton.h"
#include "platform/store/StoreCommits.h"

namespace ld {
namespace {

std::filesystem::path& chosenDirectory() {
    static std::filesystem::path dir;
    return dir;
}

std::string stamp() {
    std::time_t t = static_cast<std::time_t>(Clock::nowMillis() / 1000);
    std::tm tm{};
    gmtime_r(&t, &tm);
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y%m%d-%H%M%S", &tm);
    return buf;
}

bool parseWhole(const std::string& s, int64_t& out) {
    if (s.empty() || s.size() > 20) {
        return false;
    }
    char* end = nullptr;
    errno = 0;
    long long v = std::strtoll(s.c_str(), &end, 10);
    if (errno != 0 || *end != '\0' || std::isspace(static_cast<unsigned char>(s[0]))) {
        return false;
    }
    out = v;
    return true;
}

}  // namespace

struct KeyValueStore::Stored {
    Kind kind = Kind::Integer;
    int64_t number = 0;
    std::string text;
};

std::filesystem::path KeyValueStore::defaultDirectory() {
    const char* xdg = std::getenv("XDG_DATA_HOME");
    // The XDG rules ignore a relative XDG_DATA_HOME.
    if (xdg && xdg[0] == '/') {
        return std::filesystem::path(xdg) / "lantern-dash";
    }
    const char* home = std::getenv("HOME");
    return std::filesystem::path(home && home[0] ? home : ".") / ".local/share/lantern-dash";
}

void KeyValueStore::setDirectory(const std::filesystem::path& dir) {
    chosenDirectory() = dir;
}

namespace {
uint64_t g_instanceGeneration = 0;
}  // namespace

uint64_t KeyValueStore::instanceGeneration() {
    return g_instanceGeneration;
}

KeyValueStore& KeyValueStore::getInstance() {
    return *Singleton<KeyValueStore>::get([] {
        ++g_instanceGeneration;
        std::filesystem::path dir =
            chosenDirectory().empty() ? defaultDirectory() : chosenDirectory();
        return open(dir / kFileName).release();
    });
}

void KeyValueStore::closeInstance() {
    Singleton<KeyValueStore>::destroy();
}

std::unique_ptr<KeyValueStore> KeyValueStore::open(const std::filesystem::path& file) {
    std::unique_ptr<KeyValueStore> store(new KeyValueStore());
    store->m_file = file;
    std::error_code ec;
    if (!file.parent_path().empty()) {
        std::filesystem::create_directories(file.parent_path(), ec);
    }
    std::string why;
    if (store->openFile(why)) {
        return store;
    }
    store->closeDb();
    // Another running copy of the game holds the file: it is not broken, so leave it be.
    if (store->m_busy) {
        Log::warning("store " + file.string() + " is in use by another process (" + why +
                     "); settings are kept in memory only for this session");
        store->openMemory();
        return store;
    }

    if (!std::filesystem::exists(file, ec)) {
        Log::warning("store " + file.string() + " cannot be created (" + why +
                     "); settings are kept in memory only for this session");
        store->openMemory();
        return store;
    }
    // Keep the player's file: move it (and its journal) aside before starting afresh.
    std::filesystem::path aside = file;
    aside += ".broken-" + stamp();
    for (int n = 2; std::filesystem::exists(aside, ec); ++n) {
        aside = file;
        aside += ".broken-" + stamp() + "-" + std::to_string(n);
    }
    std::filesystem::rename(file, aside, ec);
    if (ec) {
        Log::warning("store " + file.string() + " is unusable (" + why + ") and could not be " +
                     "moved aside (" + ec.message() + "); settings are kept in memory only " +
                     "for this session");
        store->openMemory();
        return store;
    }
    for (const char* suffix : {"-wal", "-shm"}) {
        std::filesystem::path side = file;
        side += suffix;
        if (std::filesystem::exists(side, ec)) {
            std::filesystem::path sideAside = aside;
            sideAside += suffix;
            std::filesystem::rename(side, sideAside, ec);
        }
    }
    store->m_movedAside = aside;
    Log::warning("store " + file.string() + " is unusable (" + why + "); moved it to " +
                 aside.string() + " and started from the defaults");
    if (!store->openFile(why)) {
        store->closeDb();
        Log::warning("store " + file.string() + " cannot be created (" + why +
                     "); settings are kept in memory only for this session");
        store->openMemory();
    }
    return store;
}

bool KeyValueStore::openFile(std::string& why) {
    std::error_code ec;
    if (std::filesystem::exists(m_file, ec) && !std::filesystem::is_regular_file(m_file, ec)) {
        why = "not a regular file";
        return false;
    }
    int rc =
        sqlite3_open_v2(m_file.c_str(), &m_db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc != SQLITE_OK) {
        why = m_db ? sqlite3_errmsg(m_db) : sqlite3_errstr(rc);
        return false;
    }
    sqlite3_busy_timeout(m_db, 2000);
    // WAL: one fsync per commit and readers never wait on the writer; FULL makes that
    // fsync happen before the commit returns, so a power loss keeps every finished write.
    const char* setup =
        "PRAGMA journal_mode=WAL;"
        "PRAGMA synchronous=FULL;"
        "CREATE TABLE IF NOT EXISTS kv ("
        " key TEXT PRIMARY KEY NOT NULL,"
        " kind INTEGER NOT NULL,"
        " value ANY) STRICT;";
    char* err = nullptr;
    rc = sqlite3_exec(m_db, setup, nullptr, nullptr, &err);
    if (rc != SQLITE_OK) {
        why = err ? err : sqlite3_errmsg(m_db);
        sqlite3_free(err);
        m_busy = (rc & 0xff) == SQLITE_BUSY || (rc & 0xff) == SQLITE_LOCKED;
        return false;
    }
    // The full check is cheap for a store of a few hundred keys and catches damage early.
    std::string check = integrityCheck();
    if (check != "ok") {
        why = "integrity check: " + check;
        return false;
    }
    if (!prepare()) {
        why = sqlite3_errmsg(m_db);
        return false;
    }
    m_persistent = true;
    return true;
}

void KeyValueStore::openMemory() {
    m_persistent = false;
    if (sqlite3_open(":memory:", &m_db) == SQLITE_OK &&
        sqlite3_exec(m_db,
                     "CREATE TABLE kv (key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL,"
                     " value ANY) STRICT;",
                     nullptr, nullptr, nullptr) == SQLITE_OK &&
        prepare()) {
        return;
    }
    closeDb();
}

bool KeyValueStore::prepare() {
    return sqlite3_prepare_v2(m_db, "SELECT kind, value FROM kv WHERE key = ?1", -1, &m_select,
                              nullptr) == SQLITE_OK &&
           sqlite3_prepare_v2(m_db,
                              "INSERT INTO kv (key, kind, value) VALUES (?1, ?2, ?3) "
                              "ON CONFLICT(key) DO UPDATE SET kind = ?2, value = ?3",
                              -1, &m_upsert, nullptr) == SQLITE_OK &&
           sqlite3_prepare_v2(m_db, "DELETE FROM kv WHERE key = ?1", -1, &m_delete, nullptr) ==
               SQLITE_OK;
}

void KeyValueStore::closeDb() {
    for (sqlite3_stmt** s : {&m_select, &m_upsert, &m_delete}) {
        sqlite3_finalize(*s);
        *s = nullptr;
    }
    if (m_db) {
        sqlite3_close(m_db);
        m_db = nullptr;
    }
}

KeyValueStore::~KeyValueStore() {
    closeDb();
}

std::string KeyValueStore::integrityCheck() {
    if (!m_db) {
        return "not open";
    }
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(m_db, "PRAGMA integrity_check", -1, &st, nullptr) != SQLITE_OK) {
        return sqlite3_errmsg(m_db);
    }
    std::string result;
    int rc;
    while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
        const unsigned char* line = sqlite3_column_text(st, 0);
        if (!result.empty()) {
            result += "; ";
        }
        result += line ? reinterpret_cast<const char*>(line) : "";
    }
    if (rc != SQLITE_DONE) {
        result = sqlite3_errmsg(m_db);
        m_busy = (rc & 0xff) == SQLITE_BUSY || (rc & 0xff) == SQLITE_LOCKED;
    }
    sqlite3_finalize(st);
    return result;
}

bool KeyValueStore::read(std::string_view key, Stored& out) {
    if (!m_select) {
        return false;
    }
    sqlite3_reset(m_select);
    sqlite3_bind_text(m_select, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    int rc = sqlite3_step(m_select);
    bool found = false;
    if (rc == SQLITE_ROW) {
        found = true;
        out.kind = static_cast<Kind>(sqlite3_column_int(m_select, 0));
        if (sqlite3_column_type(m_select, 1) == SQLITE_TEXT) {
            const unsigned char* t = sqlite3_column_text(m_select, 1);
            out.text.assign(reinterpret_cast<const char*>(t),
                            static_cast<size_t>(sqlite3_column_bytes(m_select, 1)));
            out.kind = Kind::String;
        } else if (sqlite3_column_type(m_select, 1) == SQLITE_INTEGER) {
            out.number = sqlite3_column_int64(m_select, 1);
            if (out.kind != Kind::Bool) {
                out.kind = Kind::Integer;
            }
        } else {
            found = false;
        }
    } else if (rc != SQLITE_DONE && m_reported.insert("read:" + std::string(key)).second) {
        Log::warning("store " + m_file.string() + ": cannot read '" + std::string(key) +
                     "': " + sqlite3_errmsg(m_db));
    }
    sqlite3_reset(m_select);
    sqlite3_clear_bindings(m_select);
    return found;
}

bool KeyValueStore::write(std::string_view key, Kind kind, int64_t number,
                          const std::string* text) {
    if (!m_upsert) {
        return false;
    }
    sqlite3_reset(m_upsert);
    sqlite3_bind_text(m_upsert, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    sqlite3_bind_int(m_upsert, 2, static_cast<int>(kind));
    if (text) {
        sqlite3_bind_text(m_upsert, 3, text->data(), static_cast<int>(text->size()),
                          SQLITE_TRANSIENT);
    } else {
        sqlite3_bind_int64(m_upsert, 3, number);
    }
    // Autocommit: the statement is its own transaction, committed when step returns.
    int rc = sqlite3_step(m_upsert);
    sqlite3_reset(m_upsert);
    sqlite3_clear_bindings(m_upsert);
    if (rc != SQLITE_DONE) {
        Log::warning("store " + m_file.string() + ": cannot write '" + std::string(key) +
                     "': " + sqlite3_errmsg(m_db));
        return false;
    }
    if (!m_reported.empty()) {
        m_reported.erase("type:" + std::string(key));
    }
    if (m_persistent) {
        storeCommitted();
    }
    return true;
}

void KeyValueStore::mismatch(std::string_view key, const char* wanted) {
    if (m_reported.insert("type:" + std::string(key)).second) {
        Log::warning("store " + m_file.string() + ": '" + std::string(key) + "' does not hold " +
                     wanted + "; using the default");
    }
}

bool KeyValueStore::getBoolForKey(std::string_view key, bool defaultValue) {
    Stored s;
    if (!read(key, s)) {
        return defaultValue;
    }
    if (s.kind != Kind::String) {
        return s.number != 0;
    }
    if (s.text == "true" || s.text == "1") {
        return true;
    }
    if (s.text == "false" || s.text == "0") {
        return false;
    }
    mismatch(key, "a boolean");
    return defaultValue;
}

int KeyValueStore::getIntegerForKey(std::string_view key, int defaultValue) {
    Stored s;
    if (!read(key, s)) {
        return defaultValue;
    }
    int64_t v = s.number;
    if (s.kind == Kind::String && !parseWhole(s.text, v)) {
        mismatch(key, "an integer");
        return defaultValue;
    }
    if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max()) {
        mismatch(key, "a 32-bit integer");
        return defaultValue;
    }
    return static_cast<int>(v);
}

std::string KeyValueStore::getStringForKey(std::string_view key, const std::string& defaultValue) {
    Stored s;
    if (!read(key, s)) {
        return defaultValue;
    }
    switch (s.kind) {
        case Kind::String:
            return s.text;
        case Kind::Bool:
            return s.number != 0 ? "true" : "false";
        default:
            return std::to_string(s.number);
    }
}

bool KeyValueStore::setBoolForKey(std::string_view key, bool value) {
    return write(key, Kind::Bool, value ? 1 : 0, nullptr);
}

bool KeyValueStore::setIntegerForKey(std::string_view key, int value) {
    return write(key, Kind::Integer, value, nullptr);
}

bool KeyValueStore::setStringForKey(std::string_view key, const std::string& value) {
    return write(key, Kind::String, 0, &value);
}

bool KeyValueStore::hasKey(std::string_view key) {
    Stored s;
    return read(key, s);
}

bool KeyValueStore::deleteValueForKey(std::string_view key) {
    if (!m_delete) {
        return false;
    }
    sqlite3_reset(m_delete);
    sqlite3_bind_text(m_delete, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    int rc = sqlite3_step(m_delete);
    sqlite3_reset(m_delete);
    sqlite3_clear_bindings(m_delete);
    if (rc == SQLITE_DONE && m_persistent) {
        storeCommitted();
    }
    return rc == SQLITE_DONE;
}

}  // namespace ld
