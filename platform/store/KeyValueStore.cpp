#include "platform/store/KeyValueStore.h"

#include <sqlite3.h>

#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdlib>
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

void (*g_commitHook)() = nullptr;

int onCommit(void*) {
    if (g_commitHook) {
        g_commitHook();
    }
    return 0;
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

namespace {
std::string& readOnlyReason() {
    static std::string why;
    return why;
}

}  // namespace

void KeyValueStore::setReadOnly(const std::string& why) {
    readOnlyReason() = why;
}

KeyValueStore& KeyValueStore::getInstance() {
    return *Singleton<KeyValueStore>::get([] {
        ++g_instanceGeneration;
        std::filesystem::path dir =
            chosenDirectory().empty() ? defaultDirectory() : chosenDirectory();
        if (!readOnlyReason().empty()) {
            return openReadOnly(dir / kFileName, readOnlyReason()).release();
        }
        return open(dir / kFileName).release();
    });
}

KeyValueStore* KeyValueStore::openInstance() {
    return Singleton<KeyValueStore>::peek();
}

void KeyValueStore::closeInstance() {
    Singleton<KeyValueStore>::destroy();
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
    std::string result;
    checkIntegrity(m_db, result);
    return result;
}

bool KeyValueStore::read(std::string_view key, Stored& out) {
    if (!m_select) {
        return false;
    }
    sqlite3_reset(m_select);
    sqlite3_bind_text(m_select, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
    int rc = sqlite3_step(m_select);
    bool found = false;
    if (rc == SQLITE_ROW) {
        found = true;
        out.kind = static_cast<Kind>(sqlite3_column_int(m_select, 0));
        switch (sqlite3_column_type(m_select, 1)) {
            case SQLITE_TEXT: {
                const unsigned char* t = sqlite3_column_text(m_select, 1);
                out.text.assign(reinterpret_cast<const char*>(t),
                                static_cast<size_t>(sqlite3_column_bytes(m_select, 1)));
                out.kind = Kind::String;
                break;
            }
            case SQLITE_INTEGER:
                out.number = sqlite3_column_int64(m_select, 1);
                if (out.kind != Kind::Bool) {
                    out.kind = Kind::Integer;
                }
                break;
            case SQLITE_FLOAT: {
                // Only a whole number within reach converts without loss.
                double v = sqlite3_column_double(m_select, 1);
                if (std::isfinite(v) && v == std::trunc(v) && std::fabs(v) < 9.0e15) {
                    out.number = static_cast<int64_t>(v);
                    out.kind = out.kind == Kind::Bool ? Kind::Bool : Kind::Integer;
                } else {
                    found = false;
                    unusable(key, std::isfinite(v) ? "a fraction" : "an infinite or NaN number");
                }
                break;
            }
            case SQLITE_NULL:
                found = false;
                unusable(key, "NULL");
                break;
            default:
                found = false;
                unusable(key, "a blob");
                break;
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
    if (!m_upsert || m_doomed) {
        return false;
    }
    sqlite3_reset(m_upsert);
    sqlite3_bind_text(m_upsert, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
    sqlite3_bind_int(m_upsert, 2, static_cast<int>(kind));
    if (text) {
        sqlite3_bind_text(m_upsert, 3, text->data(), static_cast<int>(text->size()), SQLITE_STATIC);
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
        m_doomed = m_depth > 0;
        return false;
    }
    if (!m_reported.empty()) {
        m_reported.erase("type:" + std::string(key));
    }
    // Inside a transaction the commit at its end is what lands.
    if (m_depth == 0) {
        committed();
    }
    return true;
}

void KeyValueStore::unusable(std::string_view key, const char* what) {
    if (m_reported.insert("type:" + std::string(key)).second) {
        Log::warning("store " + m_file.string() + ": '" + std::string(key) + "' holds " + what +
                     ", not a value; using the default");
    }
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

int KeyValueStore::getIntegerForKey(std::string_view key, int defaultValue, int lowest,
                                    int highest) {
    int v = getIntegerForKey(key, defaultValue);
    if (v >= lowest && v <= highest) {
        return v;
    }
    if (m_reported.insert("type:" + std::string(key)).second) {
        Log::warning("store " + m_file.string() + ": '" + std::string(key) + "' holds " +
                     std::to_string(v) + ", outside " + std::to_string(lowest) + " to " +
                     std::to_string(highest) + "; using the default");
    }
    return defaultValue;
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
    if (!m_delete || m_doomed) {
        return false;
    }
    sqlite3_reset(m_delete);
    sqlite3_bind_text(m_delete, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
    int rc = sqlite3_step(m_delete);
    sqlite3_reset(m_delete);
    sqlite3_clear_bindings(m_delete);
    m_doomed = m_doomed || (rc != SQLITE_DONE && m_depth > 0);
    if (rc == SQLITE_DONE && m_depth == 0) {
        committed();
    }
    return rc == SQLITE_DONE;
}

void KeyValueStore::committed() {
    if (!m_persistent) {
        return;
    }
    storeCommitted();
    m_unsynced = true;
    // A commit after a quiet second is on disk at once; those that follow it closely wait for
    // the next second's sync, so a burst of shots costs one.
    if (syncDue()) {
        flush();
    }
}

bool KeyValueStore::syncDue() const {
    int64_t now = Clock::nowMillis();
    // A clock set back must not hold the sync off.
    return !m_synced || now - m_syncedMillis >= kSyncIntervalMillis || now < m_syncedMillis;
}

bool KeyValueStore::flush() {
    if (!m_unsynced || !m_db) {
        return true;
    }
    m_unsynced = false;
    m_synced = true;
    m_syncedMillis = Clock::nowMillis();
    ++m_syncs;
    // Every commit is in the write-ahead log, which is all that needs to reach the disk: one
    // sync of it makes them all durable.
    sqlite3_file* log = nullptr;
    int rc = sqlite3_file_control(m_db, "main", SQLITE_FCNTL_JOURNAL_POINTER, &log);
    if (rc == SQLITE_OK && log && log->pMethods) {
        rc = log->pMethods->xSync(log, SQLITE_SYNC_NORMAL);
    }
    if (rc != SQLITE_OK && m_reported.insert("sync").second) {
        Log::warning("store " + m_file.string() + ": cannot sync to disk: " + sqlite3_errstr(rc) +
                     "; a power cut may lose the latest progress");
    }
    return rc == SQLITE_OK;
}

void KeyValueStore::flushDue() {
    if (KeyValueStore* store = openInstance(); store && store->m_unsynced && store->syncDue()) {
        store->flush();
    }
}

void KeyValueStore::watchCommits() {
    sqlite3_commit_hook(m_db, onCommit, nullptr);
}

void KeyValueStore::setCommitHook(void (*hook)()) {
    g_commitHook = hook;
}

void KeyValueStore::begin() {
    if (m_depth++ > 0) {
        return;
    }
    m_doomed = false;
    // IMMEDIATE takes the write lock now, so a commit cannot fail for a reader upgrading.
    if (!m_db || sqlite3_exec(m_db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) != SQLITE_OK) {
        Log::warning("store " + m_file.string() + ": cannot begin a transaction: " +
                     (m_db ? sqlite3_errmsg(m_db) : "not open") + "; its writes are refused");
        m_doomed = true;
    }
}

bool KeyValueStore::finish(bool commit) {
    m_doomed = m_doomed || !commit;
    if (--m_depth > 0) {
        return !m_doomed;
    }
    bool began = m_db && !sqlite3_get_autocommit(m_db);
    bool done = false;
    if (!m_doomed && began) {
        done = sqlite3_exec(m_db, "COMMIT", nullptr, nullptr, nullptr) == SQLITE_OK;
        if (done) {
            committed();
        }
        if (!done) {
            Log::warning("store " + m_file.string() + ": cannot commit a transaction: " +
                         sqlite3_errmsg(m_db) + "; none of its writes are kept");
        }
    }
    if (!done && m_db && !sqlite3_get_autocommit(m_db)) {
        sqlite3_exec(m_db, "ROLLBACK", nullptr, nullptr, nullptr);
    }
    m_doomed = false;
    return done;
}

KeyValueStore::Transaction::Transaction(KeyValueStore& store) : m_store(store) {
    m_store.begin();
}

KeyValueStore::Transaction::~Transaction() {
    if (m_open) {
        m_store.finish(false);
    }
}

bool KeyValueStore::Transaction::commit() {
    if (!m_open) {
        return false;
    }
    m_open = false;
    return m_store.finish(true);
}

}  // namespace ld
