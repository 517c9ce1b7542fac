/*
 * Opens a store file, or stands in for it with a database in memory when it cannot be used.
 * openFile tries the file for writing and gives a verdict: a sound one is used, a broken one is
 * renamed and replaced by a fresh file, and an unusable one is left alone while its rows are
 * copied into memory. A read-only opening goes straight to that copy. In each case the store ends
 * up with the same table and statements, so the reading and writing code need not know which it
 * has. The file's connection must be closed before it is moved or memory takes its place.
 */
#include <sqlite3.h>

#include <sys/statvfs.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <system_error>

#include "platform/core/Clock.h"
#include "platform/core/Log.h"
#include "platform/store/KeyValueStore.h"
#include "platform/store/SqliteMemory.h"

// Opening a store file: telling a broken file (moved aside) from one that only cannot be
// written now (left alone and read into memory).
namespace ld {
namespace {

// In UTC, so the name does not depend on the player's time zone.
std::string stamp() {
    std::time_t t = static_cast<std::time_t>(Clock::nowMillis() / 1000);
    std::tm tm{};
    gmtime_r(&t, &tm);
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y%m%d-%H%M%S", &tm);
    return buf;
}

// STRICT with an ANY column keeps a value in the type it was bound with, so the string "5" stays
// text and is not turned into a number. An existing table is left as it is.
const char* kSchema =
    "CREATE TABLE IF NOT EXISTS kv ("
    " key TEXT PRIMARY KEY NOT NULL,"
    " kind INTEGER NOT NULL,"
    " value ANY) STRICT;";

// Only what proves the file is no sound database may move a player's save aside; anything
// else (I/O, a full disk, permissions, locks, memory) says nothing about the file.
bool provesBroken(int rc) {
    // Extended codes carry their primary code in the low byte: SQLITE_CORRUPT_INDEX is 779, and
    // 779 & 0xff is 11, SQLITE_CORRUPT.
    int primary = rc & 0xff;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT || primary == SQLITE_FORMAT;
}

// SQLite may leave no connection at all when it runs out of memory while opening; then only the
// code can be put into words.
std::string errorOf(sqlite3* db, int rc) {
    return db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
}

// What the file system says beyond SQLite's "disk I/O error" or "unable to open".
std::string whyNotWritable(const std::filesystem::path& file) {
    // A bare file name has an empty parent, which access and statvfs would not take for the
    // current folder.
    std::filesystem::path folder = file.parent_path().empty() ? "." : file.parent_path();
    if (::access(folder.c_str(), W_OK) != 0) {
        return std::string("; its folder cannot be written: ") + std::strerror(errno);
    }
    if (::access(file.c_str(), W_OK) != 0) {
        return std::string("; the file cannot be written: ") + std::strerror(errno);
    }
    struct statvfs disk {};
    // Widened to 64 bits before multiplying, so a large disk does not overflow. 50 free blocks of
    // 4096 bytes make 204800, under the limit of 262144, and are reported as 200 KB.
    if (::statvfs(folder.c_str(), &disk) == 0 &&
        static_cast<uint64_t>(disk.f_bavail) * disk.f_frsize < 256 * 1024) {
        return "; the disk is full: " +
               std::to_string(static_cast<uint64_t>(disk.f_bavail) * disk.f_frsize / 1024) +
               " KB free";
    }
    return "";
}

// Escapes a path for SQLite's URI form: "my save?.db" becomes "file:my%20save%3F.db". Left bare,
// the "?" would start the query that the caller appends. The bytes are taken as unsigned because
// isalnum is undefined for negative values.
std::string fileUri(const std::filesystem::path& file) {
    std::string uri = "file:";
    for (unsigned char c : file.string()) {
        // Only what cannot be read as the URI's own syntax stays as it is.
        if (std::isalnum(c) || c == '/' || c == '.' || c == '-' || c == '_') {
            uri += static_cast<char>(c);
        } else {
            char hex[4];
            std::snprintf(hex, sizeof hex, "%%%02X", c);
            uri += hex;
        }
    }
    return uri;
}
}  // namespace

std::unique_ptr<KeyValueStore> KeyValueStore::open(const std::filesystem::path& file) {
    useRecyclingSqliteMemory();
    std::unique_ptr<KeyValueStore> store(new KeyValueStore());
    store->m_file = file;
    std::error_code ec;
    if (!file.parent_path().empty()) {
        // A failure here is not looked at, since opening the file then fails and gives its own
        // reason.
        std::filesystem::create_directories(file.parent_path(), ec);
    }
    ec.clear();
    // Asked before openFile, which creates a missing file. The link itself is looked at, so a link
    // that leads nowhere counts as existing and is not taken for a store that is yet to be made.
    bool existed = std::filesystem::exists(std::filesystem::symlink_status(file, ec));
    if (ec && ec != std::errc::no_such_file_or_directory && ec != std::errc::not_a_directory) {
        // The folder cannot even be looked into (a name too long, no permission).
        store->m_notKept = "it cannot be looked up: " + ec.message();
        store->m_unreadable = store->m_notKept;
        Log::warning("store " + file.string() + " " + store->m_notKept +
                     "; progress is kept in memory only for this session");
        store->openMemory();
        return store;
    }
    std::string why;
    Verdict verdict = store->openFile(why);
    if (verdict == Verdict::Sound) {
        return store;
    }
    // openFile leaves its connection open on failure. It has to go before the file is renamed or
    // m_db is used for memory.
    store->closeDb();
    // With no file there before, there is nothing to save or copy, whatever the verdict.
    if (!existed) {
        store->m_notKept = "it cannot be created: " + why;
        Log::warning("store " + file.string() + " cannot be created (" + why +
                     "); progress is kept in memory only for this session");
        store->openMemory();
        return store;
    }
    if (verdict == Verdict::Unusable) {
        store->loadSnapshot("it cannot be written (" + why + whyNotWritable(file) + ")");
        return store;
    }
    store->moveAside(why);
    return store;
}

std::unique_ptr<KeyValueStore> KeyValueStore::openReadOnly(const std::filesystem::path& file,
                                                           const std::string& why) {
    useRecyclingSqliteMemory();
    std::unique_ptr<KeyValueStore> store(new KeyValueStore());
    store->m_file = file;
    store->loadSnapshot(why);
    return store;
}

void KeyValueStore::moveAside(const std::string& why) {
    // Keep the player's file: move it (and its journal) aside before starting afresh.
    std::error_code ec;
    std::filesystem::path aside = m_file;
    aside += ".broken-" + stamp();
    // Renaming onto an existing file would replace it, so a second broken store within the same
    // second gets "-2" at the end, the next one "-3".
    for (int n = 2; std::filesystem::exists(aside, ec); ++n) {
        aside = m_file;
        aside += ".broken-" + stamp() + "-" + std::to_string(n);
    }
    std::filesystem::rename(m_file, aside, ec);
    if (ec) {
        // With the broken file still in place a fresh one cannot be made there, so the session
        // runs in memory.
        m_notKept = "it is unusable (" + why + ") and cannot be moved aside (" + ec.message() + ")";
        Log::warning("store " + m_file.string() + " " + m_notKept +
                     "; progress is kept in memory only for this session");
        openMemory();
        return;
    }
    // The -wal may hold commits that are not yet in the main file. SQLite looks for it under the
    // main file's name plus this suffix, so both get matching new names.
    for (const char* suffix : {"-wal", "-shm"}) {
        std::filesystem::path side = m_file;
        side += suffix;
        if (std::filesystem::exists(side, ec)) {
            std::filesystem::path sideAside = aside;
            sideAside += suffix;
            std::filesystem::rename(side, sideAside, ec);
        }
    }
    m_movedAside = aside;
    Log::warning("store " + m_file.string() + " is unusable (" + why + "); moved it to " +
                 aside.string() + " and started from the defaults");
    // The old name is free now, so this creates an empty store. It can still fail, for instance on
    // a full disk.
    std::string again;
    if (openFile(again) != Verdict::Sound) {
        closeDb();
        m_notKept = "it cannot be created: " + again;
        Log::warning("store " + m_file.string() + " cannot be created (" + again +
                     "); progress is kept in memory only for this session");
        openMemory();
    }
}

void KeyValueStore::loadSnapshot(const std::string& why) {
    m_notKept = why;
    // Opened first, so that each return below leaves a store that works, empty or filled.
    openMemory();
    std::error_code ec;
    // Only a file known to be absent ends here. Any other lookup error goes on, so that it is
    // reported as a store that could not be read.
    if (!std::filesystem::exists(std::filesystem::symlink_status(m_file, ec)) &&
        (!ec || ec == std::errc::no_such_file_or_directory || ec == std::errc::not_a_directory)) {
        if (!why.empty()) {
            Log::warning("store " + m_file.string() + ": " + why +
                         "; progress is kept in memory only for this session");
        }
        return;
    }
    // A plain read first, so that a journal a killed game left is read too; then as an
    // unchanging file, which needs no lock and no -shm beside it (a full disk, a read-only
    // folder).
    std::string failure = "not a regular file";
    bool copied = false;
    // Follows links, so a link to a regular file is read. Pipes and folders are never opened.
    if (std::filesystem::is_regular_file(m_file, ec)) {
        for (const char* query : {"?mode=ro", "?mode=ro&immutable=1"}) {
            sqlite3* source = nullptr;
            std::string name = fileUri(m_file) + query;
            int rc = sqlite3_open_v2(name.c_str(), &source, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI,
                                     nullptr);
            if (rc == SQLITE_OK) {
                sqlite3_busy_timeout(source, 2000);
                std::string check;
                // Nothing is copied until the source has passed both checks, so rows of a damaged
                // or foreign file do not reach the game. If a check fails the second way of
                // opening is tried, and failure keeps the reason of the last attempt.
                if (checkOurs(source, check) != Verdict::Sound) {
                    failure = check;
                } else if (checkIntegrity(source, check); check != "ok") {
                    failure = "integrity check: " + check;
                } else {
                    copyFrom(source);
                    copied = true;
                }
            } else {
                failure = errorOf(source, rc);
            }
            // Needed after a failed open too, because SQLite usually hands back a connection even
            // then; closing null does nothing.
            sqlite3_close(source);
            if (copied) {
                break;
            }
        }
    }
    if (copied && why.empty()) {
        return;
    }
    if (copied) {
        Log::warning("store " + m_file.string() + ": " + why +
                     "; it is left as it is and its values are played with, but progress is "
                     "kept in memory only for this session");
        return;
    }
    // Set even when no reason was given, so a caller can tell an unreadable file from an empty
    // store.
    m_unreadable = failure;
    if (why.empty()) {
        return;
    }
    Log::warning("store " + m_file.string() + ": " + why + ", and it cannot be read (" + failure +
                 "); it is left as it is, the game starts from the defaults and progress is "
                 "kept in memory only for this session");
}

// Copies the rows into the store already open in m_db, which must have its table by now.
void KeyValueStore::copyFrom(sqlite3* source) {
    sqlite3_stmt* rows = nullptr;
    sqlite3_stmt* insert = nullptr;
    if (sqlite3_prepare_v2(source, "SELECT key, kind, value FROM kv", -1, &rows, nullptr) ==
            SQLITE_OK &&
        sqlite3_prepare_v2(m_db, "INSERT OR REPLACE INTO kv (key, kind, value) VALUES (?1, ?2, ?3)",
                           -1, &insert, nullptr) == SQLITE_OK) {
        while (sqlite3_step(rows) == SQLITE_ROW) {
            for (int i = 0; i < 3; ++i) {
                // Columns count from 0 and parameters from 1, so value, column 2, goes to ?3.
                // Binding the value itself keeps its type, so read() judges a real number or a
                // blob just as it would in the file.
                sqlite3_bind_value(insert, i + 1, sqlite3_column_value(rows, i));
            }
            sqlite3_step(insert);
            // A statement that has been stepped takes no new bindings until it is reset.
            sqlite3_reset(insert);
        }
    }
    sqlite3_finalize(rows);
    sqlite3_finalize(insert);
}

// Tells from the table names whether the file can be the game's, writing nothing. A database with
// no tables is sound, which is how a newly created file passes; so is one with other tables beside
// kv. The backslash makes the underscore literal, so only SQLite's own "sqlite_" tables are passed
// over.
KeyValueStore::Verdict KeyValueStore::checkOurs(sqlite3* db, std::string& why) {
    sqlite3_stmt* st = nullptr;
    int rc = sqlite3_prepare_v2(db,
                                "SELECT name FROM sqlite_schema WHERE type = 'table' AND name "
                                "NOT LIKE 'sqlite\\_%' ESCAPE '\\' ORDER BY name",
                                -1, &st, nullptr);
    // Opening does not yet read the file, so one that is not SQLite usually shows itself here, at
    // the first query.
    if (rc != SQLITE_OK) {
        why = errorOf(db, rc);
        return provesBroken(rc) ? Verdict::Broken : Verdict::Unusable;
    }
    std::string foreign;
    bool hasKv = false;
    while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
        const char* name = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
        std::string table = name ? name : "";
        if (table == "kv") {
            hasKv = true;
        } else if (foreign.empty()) {
            foreign = table;
        }
    }
    sqlite3_finalize(st);
    // The loop ends on errors as well as on the last row, and a list cut short proves nothing
    // about the tables.
    if (rc != SQLITE_DONE) {
        why = sqlite3_errmsg(db);
        return provesBroken(rc) ? Verdict::Broken : Verdict::Unusable;
    }
    if (!hasKv && !foreign.empty()) {
        why = "another program's database: it holds a table '" + foreign + "' and no 'kv'";
        return Verdict::Broken;
    }
    if (hasKv) {
        int columns = 0;
        if (sqlite3_prepare_v2(db, "SELECT name FROM pragma_table_info('kv')", -1, &st, nullptr) ==
            SQLITE_OK) {
            while (sqlite3_step(st) == SQLITE_ROW) {
                std::string column = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
                // Adds one for each wanted name. Column names are unique within a table, so three
                // means that all are there; extra columns do no harm.
                columns += column == "key" || column == "kind" || column == "value";
            }
        }
        sqlite3_finalize(st);
        if (columns != 3) {
            why = "another program's database: its table 'kv' lacks key, kind and value";
            return Verdict::Broken;
        }
    }
    return Verdict::Sound;
}

// Opens m_file for writing and gives a verdict, with the reason in why if it is not sound. The
// steps go from looking to changing: type of file, tables, integrity, write access, and only then
// the journal mode and the table. On failure m_db may be left open for the caller to close.
KeyValueStore::Verdict KeyValueStore::openFile(std::string& why) {
    std::error_code ec;
    // A missing file passes, to be created by the open below.
    if (std::filesystem::exists(m_file, ec) && !std::filesystem::is_regular_file(m_file, ec)) {
        why = "not a regular file";
        return Verdict::Broken;
    }
    int rc =
        sqlite3_open_v2(m_file.c_str(), &m_db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc != SQLITE_OK) {
        why = errorOf(m_db, rc);
        return provesBroken(rc) ? Verdict::Broken : Verdict::Unusable;
    }
    // Waits up to two seconds for another holder's lock before a statement gives up as busy.
    sqlite3_busy_timeout(m_db, 2000);
    // Read before anything is written: a file that is not ours must come out unchanged.
    if (Verdict verdict = checkOurs(m_db, why); verdict != Verdict::Sound) {
        return verdict;
    }
    // The full check is cheap for a store of a few hundred keys and catches damage early.
    std::string check;
    // The code tells whether the check could run, the text what it found. A check stopped by an
    // I/O error leaves the file in place; one that ran and found damage condemns it.
    if (rc = checkIntegrity(m_db, check); rc != SQLITE_OK) {
        why = check;
        return provesBroken(rc) ? Verdict::Broken : Verdict::Unusable;
    }
    if (check != "ok") {
        why = "integrity check: " + check;
        return Verdict::Broken;
    }
    // SQLite falls back to reading when it may not write a file, and the open still succeeds, so
    // this has to be asked.
    if (sqlite3_db_readonly(m_db, "main") == 1) {
        why = "the file is read-only";
        return Verdict::Unusable;
    }
    // WAL: readers never wait on the writer, and a commit is whole or absent after any crash.
    // NORMAL leaves the syncs to the store (at most one a second, see flush) and to checkpoints;
    // a killed process loses nothing, since the log's writes are already the system's.
    char* err = nullptr;
    rc = sqlite3_exec(m_db, "PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL;", nullptr, nullptr,
                      &err);
    if (rc == SQLITE_OK) {
        rc = sqlite3_exec(m_db, kSchema, nullptr, nullptr, &err);
    }
    // Taking the write lock once tells now, not at the first write, that someone else holds it.
    if (rc == SQLITE_OK) {
        rc = sqlite3_exec(m_db, "BEGIN IMMEDIATE; COMMIT;", nullptr, nullptr, &err);
    }
    // prepare() returns no code, so it is taken from the connection for the verdict below.
    if (rc == SQLITE_OK && !prepare()) {
        rc = sqlite3_errcode(m_db);
    }
    if (rc != SQLITE_OK) {
        // Only sqlite3_exec fills err; after a failed prepare() the connection has the message.
        // The text is copied into why before it is freed.
        why = err ? err : sqlite3_errmsg(m_db);
        sqlite3_free(err);
        return provesBroken(rc) ? Verdict::Broken : Verdict::Unusable;
    }
    // Hooked up last, so the commits made while setting up do not reach the hook.
    watchCommits();
    m_persistent = true;
    return Verdict::Sound;
}

// Overwrites m_db, so an earlier connection must be closed by now. If even memory fails, closeDb
// leaves null statements, with which reads give defaults and writes return false.
void KeyValueStore::openMemory() {
    m_persistent = false;
    if (sqlite3_open(":memory:", &m_db) == SQLITE_OK &&
        sqlite3_exec(m_db, kSchema, nullptr, nullptr, nullptr) == SQLITE_OK && prepare()) {
        watchCommits();
        return;
    }
    closeDb();
}

// Stops at the first statement that fails; those already made stay in their members for closeDb to
// finalize. The upsert changes kind and value together, so a key rewritten as another type keeps
// no trace of the old one.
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

// SQLite answers with a single row "ok" or with one row for each problem, which are joined by ";
// ". If the check cannot run to its end, the rows gathered so far give way to the error message
// and its code is returned.
int KeyValueStore::checkIntegrity(sqlite3* db, std::string& result) {
    sqlite3_stmt* st = nullptr;
    int rc = sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &st, nullptr);
    result.clear();
    if (rc == SQLITE_OK) {
        while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
            const unsigned char* line = sqlite3_column_text(st, 0);
            if (!result.empty()) {
                result += "; ";
            }
            result += line ? reinterpret_cast<const char*>(line) : "";
        }
    }
    sqlite3_finalize(st);
    if (rc != SQLITE_DONE) {
        result = sqlite3_errmsg(db);
        return rc;
    }
    return SQLITE_OK;
}

}  // namespace ld
