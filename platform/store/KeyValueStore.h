#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <string_view>

struct sqlite3;
struct sqlite3_stmt;

namespace ld {

/// The game's persistent settings: bool, integer and string values by key, kept in one
/// SQLite file ("store.db") in the user's data folder.
///
/// Every write outside a Transaction is one committed transaction, and a Transaction's writes
/// are one together (WAL journal, synchronous=NORMAL: a commit survives the process being
/// killed once it returns; it reaches the disk at once after a quiet second, else with the next
/// second's sync, so a power cut may lose the last second's commits, whole, never part of one);
/// every read asks the database. Nothing is cached, so two stores on one file agree.
///
/// Reading a key stored as another type converts only where nothing is lost, else the read
/// gives the default (and a warning, once per key):
///   - as bool: a stored integer reads as value != 0; a string "true"/"1" or "false"/"0".
///   - as integer: a bool reads as 1/0; a string holding a whole decimal number in range
///     reads as that number; a stored integer outside the 32-bit range gives the default.
///   - as string: an integer reads as its decimal text, a bool as "true"/"false".
///
/// A real number, NULL or blob where a value should be gives the default too (a warning
/// once per key); a whole real number (5.0) reads as that integer.
///
/// Only a file that is provably not a sound store of the game's is moved aside, as
/// "store.db.broken-YYYYMMDD-HHMMSS" (with its -wal and -shm files), with a warning, and a
/// fresh store starts from the defaults: one that is not SQLite, fails SQLite's integrity
/// check, is not a regular file, or is another program's database (tables but no `kv`).
/// A file that cannot be used for any other reason (an I/O error, a full disk, a read-only
/// file or folder, a lock held elsewhere) is left exactly as it is: its values are copied
/// into memory and the session plays with them, keeping nothing (notKept() says why).
class KeyValueStore {
public:
    static constexpr const char* kFileName = "store.db";

    /// $XDG_DATA_HOME/lantern-dash, else ~/.local/share/lantern-dash.
    [[nodiscard]] static std::filesystem::path defaultDirectory();
    /// The folder of the game's store ("--save-dir"); empty restores the default. Takes
    /// effect when the instance is next opened.
    static void setDirectory(const std::filesystem::path& dir);
    /// The game's store, opened on first use in the chosen folder.
    static KeyValueStore& getInstance();
    /// Counts the game's store being opened: a value remembered from it is good while this
    /// stays the same (and nothing wrote it since).
    [[nodiscard]] static uint64_t instanceGeneration();
    /// The game's store if it is open, else null (opens nothing).
    [[nodiscard]] static KeyValueStore* openInstance();
    /// Closes the game's store; the next getInstance opens it again.
    static void closeInstance();

    /// The game's store is opened as openReadOnly does, for this reason (say, another copy
    /// of the game holds the save); empty to open it for writing again. Takes effect when the
    /// instance is next opened.
    static void setReadOnly(const std::string& why);

    /// Opens (or creates) a store file; never fails (see the class comment).
    [[nodiscard]] static std::unique_ptr<KeyValueStore> open(const std::filesystem::path& file);
    /// Copies a store file's values into memory without writing, creating or moving anything;
    /// `why` becomes notKept(). A missing file gives an empty store.
    [[nodiscard]] static std::unique_ptr<KeyValueStore> openReadOnly(
        const std::filesystem::path& file, const std::string& why);
    ~KeyValueStore();
    KeyValueStore(const KeyValueStore&) = delete;
    KeyValueStore& operator=(const KeyValueStore&) = delete;

    [[nodiscard]] bool getBoolForKey(std::string_view key, bool defaultValue);
    [[nodiscard]] int getIntegerForKey(std::string_view key, int defaultValue);
    /// As above; a stored value outside lowest to highest also gives the default (warned).
    [[nodiscard]] int getIntegerForKey(std::string_view key, int defaultValue, int lowest,
                                       int highest);
    [[nodiscard]] std::string getStringForKey(std::string_view key,
                                              const std::string& defaultValue);
    /// Each returns whether the value was committed (a failure is reported through Log).
    bool setBoolForKey(std::string_view key, bool value);
    bool setIntegerForKey(std::string_view key, int value);
    bool setStringForKey(std::string_view key, const std::string& value);
    [[nodiscard]] bool hasKey(std::string_view key);
    bool deleteValueForKey(std::string_view key);

    [[nodiscard]] const std::filesystem::path& file() const { return m_file; }
    /// False when the file could not be used and values live in memory for this session.
    [[nodiscard]] bool isPersistent() const { return m_persistent; }
    /// Why this session's values are not kept; empty while they are.
    [[nodiscard]] const std::string& notKept() const { return m_notKept; }
    /// Why a store file that exists could not be read (the store then holds none of its
    /// values); empty when its values are here or there was no file.
    [[nodiscard]] const std::string& unreadable() const { return m_unreadable; }
    /// The file that a broken store was moved to when this one was opened; empty if none.
    [[nodiscard]] const std::filesystem::path& movedAside() const { return m_movedAside; }
    /// SQLite's integrity check: "ok", or what is wrong.
    [[nodiscard]] std::string integrityCheck();

    /// Writes made while one lives reach the file in one commit, or not at all: a crash, a
    /// failed write inside it or leaving it without commit() drops every one of them. Reads
    /// inside it see its writes. One opened inside another joins the outermost, whose commit
    /// decides for both.
    class Transaction {
    public:
        explicit Transaction(KeyValueStore& store);
        ~Transaction();
        Transaction(const Transaction&) = delete;
        Transaction& operator=(const Transaction&) = delete;
        /// True when the writes are committed (or, nested, joined to an outer one still able
        /// to commit).
        bool commit();

    private:
        KeyValueStore& m_store;
        bool m_open = true;
    };

    /// Syncs every commit not yet on disk (one sync of the journal). Commits sync by themselves
    /// at most once a second; call this when the process may end without warning (sent to the
    /// background). False when the sync failed (reported through Log).
    bool flush();
    /// Syncs the game's store if it holds commits and a second has passed since its last sync;
    /// the frame loop calls it each frame. Opens nothing.
    static void flushDue();
    /// How many syncs this store has asked of the disk (for benchmarks and tests).
    [[nodiscard]] uint64_t syncCount() const { return m_syncs; }

    /// Called in every process just before any store commits a write to its file or memory,
    /// so that a test can end the process between one commit and the next. Null clears it.
    static void setCommitHook(void (*hook)());

private:
    enum class Kind { Bool = 1, Integer = 2, String = 3 };
    struct Stored;

    enum class Verdict { Sound, Broken, Unusable };

    KeyValueStore() = default;
    Verdict openFile(std::string& why);
    static Verdict checkOurs(sqlite3* db, std::string& why);
    void openMemory();
    void copyFrom(sqlite3* source);
    void loadSnapshot(const std::string& why);
    void moveAside(const std::string& why);
    bool prepare();
    [[nodiscard]] bool read(std::string_view key, Stored& out);
    bool write(std::string_view key, Kind kind, int64_t number, const std::string* text);
    static int checkIntegrity(sqlite3* db, std::string& result);
    void mismatch(std::string_view key, const char* wanted);
    void unusable(std::string_view key, const char* what);
    void closeDb();
    void begin();
    bool finish(bool commit);
    /// Reports each commit to the hook set with setCommitHook.
    void watchCommits();
    /// After each commit to the file: the browser's copy, and the sync when one is due.
    void committed();
    [[nodiscard]] bool syncDue() const;

    static constexpr int64_t kSyncIntervalMillis = 1000;

    std::filesystem::path m_file;
    std::filesystem::path m_movedAside;
    std::string m_notKept;
    std::string m_unreadable;
    bool m_persistent = false;
    int m_depth = 0;
    // A write in the open transaction failed, or it could not begin: it may only roll back.
    bool m_doomed = false;
    bool m_unsynced = false;
    bool m_synced = false;
    int64_t m_syncedMillis = 0;
    uint64_t m_syncs = 0;
    sqlite3* m_db = nullptr;
    sqlite3_stmt* m_select = nullptr;
    sqlite3_stmt* m_upsert = nullptr;
    sqlite3_stmt* m_delete = nullptr;
    std::set<std::string> m_reported;
};

}  // namespace ld
