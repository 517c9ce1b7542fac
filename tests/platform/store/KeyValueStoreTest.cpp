#include "platform/store/KeyValueStore.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iostream>
#include <optional>
#include <thread>

#include "platform/core/Clock.h"
#include "platform/core/Random.h"
#include "platform/files/FileUtils.h"
#include "support/LogCapture.h"
#include "support/MountedFault.h"
#include "support/TempDir.h"

namespace ld {
namespace {

class KeyValueStoreTest : public ::testing::Test {
protected:
    std::filesystem::path file() const { return dir.path() / "save" / KeyValueStore::kFileName; }

    // Runs SQL on the save's file with plain SQLite, as another program would.
    void sql(const std::string& statements) const {
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(file().c_str(), &db), SQLITE_OK);
        char* err = nullptr;
        EXPECT_EQ(sqlite3_exec(db, statements.c_str(), nullptr, nullptr, &err), SQLITE_OK)
            << (err ? err : "");
        sqlite3_free(err);
        sqlite3_close(db);
    }
    // The bytes of a database that SQL made, in a file of its own.
    std::string sqliteFile(const std::string& statements) const {
        std::filesystem::path other = dir.path() / "other.db";
        std::filesystem::remove(other);
        sqlite3* db = nullptr;
        sqlite3_open(other.c_str(), &db);
        sqlite3_exec(db, statements.c_str(), nullptr, nullptr, nullptr);
        sqlite3_close(db);
        return FileUtils::readPath(other).value();
    }

    test::TempDir dir;
    test::LogCapture log;
};

TEST_F(KeyValueStoreTest, KeepsValuesAcrossReopeningAndGivesDefaultsOtherwise) {
    {
        // The block closes this store before the second open below, which then has to find the
        // values on disk.
        auto store = KeyValueStore::open(file());
        EXPECT_TRUE(store->isPersistent());
        EXPECT_TRUE(store->getBoolForKey("music", true));
        EXPECT_EQ(store->getIntegerForKey("KeyRoleLevel_2", 1), 1);
        EXPECT_EQ(store->getStringForKey("KeyUserQuestDate", ""), "");
        EXPECT_FALSE(store->hasKey("music"));

        EXPECT_TRUE(store->setBoolForKey("music", false));
        EXPECT_TRUE(store->setIntegerForKey("KeyRoleTiLiCountDownLo", -1634175));
        EXPECT_TRUE(store->setIntegerForKey("KeyRedBag", INT32_MAX));
        EXPECT_TRUE(store->setStringForKey("KeyGetLoginAwardDate_1", "20240229"));
        EXPECT_TRUE(store->setStringForKey("empty", ""));
        // The quotes and SQL in the key survive only if keys and values reach the database as data
        // and not as part of a statement. The value adds non-ASCII text.
        EXPECT_TRUE(store->setStringForKey("name'); DROP TABLE kv; --", "红包 'x'"));
        EXPECT_TRUE(store->setIntegerForKey("KeyRedBag", 12));  // overwrite
    }
    auto store = KeyValueStore::open(file());
    EXPECT_FALSE(store->getBoolForKey("music", true));
    EXPECT_EQ(store->getIntegerForKey("KeyRoleTiLiCountDownLo", 0), -1634175);
    EXPECT_EQ(store->getIntegerForKey("KeyRedBag", 0), 12);
    EXPECT_EQ(store->getStringForKey("KeyGetLoginAwardDate_1", ""), "20240229");
    // A stored empty string counts as a value, so the default is not used.
    EXPECT_EQ(store->getStringForKey("empty", "default"), "");
    EXPECT_EQ(store->getStringForKey("name'); DROP TABLE kv; --", ""), "红包 'x'");
    EXPECT_TRUE(store->deleteValueForKey("music"));
    EXPECT_TRUE(store->getBoolForKey("music", true));
    EXPECT_EQ(store->integrityCheck(), "ok");
    EXPECT_TRUE(log.lines.empty());
}

int g_commits = 0;

// A transaction reaches the file as one commit or not at all; one inside it joins it, and a
// part left without commit leaves the whole only able to roll back.
TEST_F(KeyValueStoreTest, ATransactionKeepsAllItsWritesOrNone) {
    g_commits = 0;
    KeyValueStore::setCommitHook([] { ++g_commits; });
    {
        auto store = KeyValueStore::open(file());
        {
            KeyValueStore::Transaction tx(*store);
            store->setIntegerForKey("paid", 1);
            {
                KeyValueStore::Transaction inner(*store);
                store->setStringForKey("granted", "yes");
                EXPECT_TRUE(inner.commit());
            }
            EXPECT_EQ(store->getStringForKey("granted", ""), "yes");
            EXPECT_EQ(g_commits, 0);
            EXPECT_TRUE(tx.commit());
        }
        EXPECT_EQ(g_commits, 1);
        {
            KeyValueStore::Transaction tx(*store);
            store->setIntegerForKey("paid", 2);
            store->deleteValueForKey("granted");
        }
        {
            KeyValueStore::Transaction tx(*store);
            store->setIntegerForKey("paid", 3);
            { KeyValueStore::Transaction inner(*store); }
            EXPECT_FALSE(store->setIntegerForKey("paid", 4));
            EXPECT_FALSE(tx.commit());
        }
        EXPECT_EQ(g_commits, 1);
        EXPECT_EQ(store->getIntegerForKey("paid", 0), 1);
        store->setBoolForKey("alone", true);
        EXPECT_EQ(g_commits, 2);
    }
    KeyValueStore::setCommitHook(nullptr);
    auto again = KeyValueStore::open(file());
    EXPECT_EQ(again->getIntegerForKey("paid", 0), 1);
    EXPECT_EQ(again->getStringForKey("granted", ""), "yes");
    EXPECT_TRUE(again->getBoolForKey("alone", false));
}

TEST_F(KeyValueStoreTest, ReadsAskTheDatabaseEveryTime) {
    // Both objects stay open on one file. The first read through b gives the default 0, and once a
    // has written 40, b must answer 40; a value remembered inside the object would show here.
    auto a = KeyValueStore::open(file());
    auto b = KeyValueStore::open(file());
    EXPECT_EQ(b->getIntegerForKey("KeyRoleTiLi", 0), 0);
    a->setIntegerForKey("KeyRoleTiLi", 40);
    EXPECT_EQ(b->getIntegerForKey("KeyRoleTiLi", 0), 40);
    b->setIntegerForKey("KeyRoleTiLi", 30);
    EXPECT_EQ(a->getIntegerForKey("KeyRoleTiLi", 0), 30);
}

TEST_F(KeyValueStoreTest, OtherStoredTypesConvertOnlyWithoutLoss) {
    auto store = KeyValueStore::open(file());
    store->setIntegerForKey("int7", 7);
    store->setIntegerForKey("int0", 0);
    store->setBoolForKey("yes", true);
    store->setStringForKey("s42", "-42");
    store->setStringForKey("sTrue", "true");
    store->setStringForKey("s0", "0");
    store->setStringForKey("word", "many");
    // Beyond the int32_t maximum of 2147483647, so reading it as an integer gives the default
    // instead of a wrapped number.
    store->setStringForKey("sBig", "99999999999");
    store->setStringForKey("sSpace", " 5");

    EXPECT_TRUE(store->getBoolForKey("int7", false));
    EXPECT_FALSE(store->getBoolForKey("int0", true));
    EXPECT_TRUE(store->getBoolForKey("sTrue", false));
    EXPECT_FALSE(store->getBoolForKey("s0", true));
    EXPECT_TRUE(store->getBoolForKey("word", true));
    EXPECT_FALSE(store->getBoolForKey("word", false));

    EXPECT_EQ(store->getIntegerForKey("yes", 0), 1);
    EXPECT_EQ(store->getIntegerForKey("s42", 0), -42);
    EXPECT_EQ(store->getIntegerForKey("word", 9), 9);
    EXPECT_EQ(store->getIntegerForKey("sBig", 9), 9);
    // The leading space makes the conversion fail, although a lenient parser such as strtol would
    // read 5.
    EXPECT_EQ(store->getIntegerForKey("sSpace", 9), 9);
    EXPECT_EQ(store->getIntegerForKey("sTrue", 9), 9);

    EXPECT_EQ(store->getStringForKey("int7", ""), "7");
    EXPECT_EQ(store->getStringForKey("yes", ""), "true");

    // Each mismatched key is reported once, naming the key.
    EXPECT_EQ(log.count("'word'"), 1u);
    EXPECT_EQ(log.count("'sBig'"), 1u);
    // The four lines are for word, sBig, sSpace and sTrue. The three failed reads of word add up
    // to a single line.
    EXPECT_EQ(log.lines.size(), 4u);
}

// Values another program (or a damaged write) left, which no setter of ours stores: each
// gives the default with one warning naming its key, however often it is read.
TEST_F(KeyValueStoreTest, StoredValuesThatAreNoValueGiveTheDefaultWithOneWarning) {
    KeyValueStore::open(file()).reset();
    sql("INSERT INTO kv VALUES ('half', 2, 2.5), ('inf', 2, 9e999), ('null', 2, NULL),"
        " ('blob', 3, x'00ff'), ('whole', 2, 5.0), ('flag', 1, 1.0),"
        " ('bullets', 2, -5), ('unlimited', 2, -1)");
    auto store = KeyValueStore::open(file());
    for (int pass = 0; pass < 2; ++pass) {
        EXPECT_EQ(store->getIntegerForKey("half", 7), 7);
        EXPECT_EQ(store->getIntegerForKey("inf", 7), 7);
        EXPECT_FALSE(store->getBoolForKey("null", false));
        EXPECT_EQ(store->getStringForKey("blob", "d"), "d");
        EXPECT_EQ(store->getIntegerForKey("whole", 7), 5);
        EXPECT_TRUE(store->getBoolForKey("flag", false));
        EXPECT_EQ(store->getIntegerForKey("bullets", 0, -1, INT32_MAX), 0);
        EXPECT_EQ(store->getIntegerForKey("unlimited", 0, -1, INT32_MAX), -1);
    }
    for (const char* key : {"'half'", "'inf'", "'null'", "'blob'", "'bullets'"}) {
        EXPECT_EQ(log.count(key), 1u) << key;
    }
    EXPECT_EQ(log.count("a fraction"), 1u);
    EXPECT_EQ(log.count("holds -5, outside -1 to"), 1u);
    EXPECT_EQ(log.lines.size(), 5u);
}

TEST_F(KeyValueStoreTest, TheGameStoreLivesInTheChosenFolder) {
    const char* oldXdg = std::getenv("XDG_DATA_HOME");
    // Copied because a later setenv may change or free the text that getenv points to.
    std::string savedXdg = oldXdg ? oldXdg : "";
    setenv("XDG_DATA_HOME", "/data/xdg", 1);
    EXPECT_EQ(KeyValueStore::defaultDirectory(), std::filesystem::path("/data/xdg/lantern-dash"));
    // A relative path is not accepted as a data folder, so the result falls back to .local/share
    // under the home folder.
    setenv("XDG_DATA_HOME", "relative", 1);
    std::string home = std::getenv("HOME") ? std::getenv("HOME") : ".";
    EXPECT_EQ(KeyValueStore::defaultDirectory(),
              std::filesystem::path(home) / ".local/share/lantern-dash");
    oldXdg ? setenv("XDG_DATA_HOME", savedXdg.c_str(), 1) : unsetenv("XDG_DATA_HOME");

    KeyValueStore::setDirectory(dir.path() / "custom");
    // An instance opened earlier would still be using its old folder, so it is closed before
    // getInstance opens one in the new folder.
    KeyValueStore::closeInstance();
    KeyValueStore::getInstance().setIntegerForKey("PlayGameCount", 3);
    EXPECT_EQ(KeyValueStore::getInstance().file(), dir.path() / "custom/store.db");
    KeyValueStore::closeInstance();
    EXPECT_TRUE(std::filesystem::is_regular_file(dir.path() / "custom/store.db"));
    EXPECT_EQ(KeyValueStore::getInstance().getIntegerForKey("PlayGameCount", 0), 3);
    KeyValueStore::closeInstance();
    KeyValueStore::setDirectory({});
}

// A shot spent is a commit: a burst of them must not be a burst of disk syncs, and no commit
// may wait more than a second for its sync.
TEST_F(KeyValueStoreTest, CommitsReachTheDiskAtMostOnceASecondAndWithinOne) {
    constexpr int64_t t0 = 1798070400000;
    Clock::useVirtual(t0);
    KeyValueStore::setDirectory(file().parent_path());
    KeyValueStore::closeInstance();
    KeyValueStore& store = KeyValueStore::getInstance();
    const uint64_t opened = store.syncCount();
    const struct {
        int64_t at;
        const char* what;  // a commit, a frame's flushDue, or the game sent away
        uint64_t syncs;    // since opening, after it
    } steps[] = {
        {0, "commit", 1},         // the first after a quiet second: at once
        {0, "commit", 1},         // the same frame: waits
        {500, "commit", 1},       //
        {600, "frame", 1},        // not a second yet
        {1000, "frame", 2},       // a second: the two waiting ones together
        {1100, "frame", 2},       // nothing waits
        {1500, "commit", 2},      //
        {2100, "commit", 3},      // a second since the last sync: at once, both
        {2200, "commit", 3},      //
        {2300, "background", 4},  // a phone may end it now
        {2400, "background", 4},  // nothing waits
        {1000, "commit", 5},      // the clock set back holds nothing off
        {9000, "frame", 5},       // nothing waits
    };
    int value = 0;
    for (const auto& s : steps) {
        Clock::useVirtual(t0 + s.at);
        if (std::string(s.what) == "commit") {
            EXPECT_TRUE(store.setIntegerForKey("KeyRedBag", ++value));
        } else if (std::string(s.what) == "frame") {
            KeyValueStore::flushDue();
        } else {
            EXPECT_TRUE(store.flush());
        }
        EXPECT_EQ(store.syncCount() - opened, s.syncs) << s.what << " at " << s.at << " ms";
    }
    // A transaction is one commit, one sync at most.
    Clock::useVirtual(t0 + 20000);
    {
        KeyValueStore::Transaction tx(store);
        store.setIntegerForKey("KeyRedBag", 1);
        store.setIntegerForKey("BulletCount", 2);
        EXPECT_TRUE(tx.commit());
    }
    EXPECT_EQ(store.syncCount() - opened, 6u);
    KeyValueStore::closeInstance();
    KeyValueStore::setDirectory({});
    Clock::useSystem();
    EXPECT_EQ(KeyValueStore::open(file())->getIntegerForKey("BulletCount", 0), 2);
}

TEST_F(KeyValueStoreTest, TheGameStoreOpenedReadOnlyPlaysItsValuesAndWritesNothing) {
    KeyValueStore::open(file())->setIntegerForKey("KeyRedBag", 5000);
    std::string before = FileUtils::readPath(file()).value();
    KeyValueStore::setDirectory(file().parent_path());
    KeyValueStore::setReadOnly("another copy of the game is running on it");
    KeyValueStore::closeInstance();
    KeyValueStore& store = KeyValueStore::getInstance();
    EXPECT_FALSE(store.isPersistent());
    EXPECT_EQ(store.notKept(), "another copy of the game is running on it");
    EXPECT_EQ(store.getIntegerForKey("KeyRedBag", 0), 5000);
    EXPECT_TRUE(store.setIntegerForKey("KeyRedBag", 1));
    EXPECT_EQ(store.getIntegerForKey("KeyRedBag", 0), 1);
    KeyValueStore::closeInstance();
    KeyValueStore::setReadOnly("");
    KeyValueStore::setDirectory({});
    EXPECT_EQ(FileUtils::readPath(file()).value(), before);
    EXPECT_EQ(KeyValueStore::open(file())->getIntegerForKey("KeyRedBag", 0), 5000);
}

TEST_F(KeyValueStoreTest, ABrokenStoreIsMovedAsideAndTheGameStartsFromDefaults) {
    Clock::useVirtual(1709251141000);  // 2024-02-29 23:59:01 UTC
    std::string healthy;
    {
        auto store = KeyValueStore::open(file());
        for (int i = 0; i < 400; ++i) {
            store->setStringForKey("key" + std::to_string(i), std::string(100, 'x'));
        }
    }
    // Fold the journal into the file so that cutting the file cuts real pages.
    std::string wal = file().string() + "-wal";
    ASSERT_FALSE(std::filesystem::exists(wal));
    healthy = FileUtils::readPath(file()).value();
    ASSERT_GT(healthy.size(), 20000u);

    struct Case {
        const char* what;
        std::string bytes;
        const char* message;
    };
    std::string flipped = healthy;
    for (size_t i = 4096; i < 8192; ++i) {
        flipped[i] = static_cast<char>(flipped[i] ^ 0x5a);
    }
    const Case cases[] = {
        {"garbage", "this is not a database, but the player's file all the same",
         "file is not a database"},
        {"truncated", healthy.substr(0, healthy.size() / 2), "database disk image is malformed"},
        {"damaged page", flipped, "database disk image is malformed"},
        {"directory", "", "not a regular file"},
        // Moved aside whole: no table of ours is added to another program's file.
        {"another program's database",
         sqliteFile("CREATE TABLE notes (body TEXT); INSERT INTO notes VALUES ('keep me');"),
         "another program's database: it holds a table 'notes' and no 'kv'"},
        {"a kv table of another shape", sqliteFile("CREATE TABLE kv (a, b);"),
         "another program's database: its table 'kv' lacks key, kind and value"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::filesystem::remove_all(file().parent_path());
        std::filesystem::create_directories(file().parent_path());
        if (std::string(c.what) == "directory") {
            std::filesystem::create_directories(file() / "inner");
        } else {
            dir.write("save/store.db", c.bytes);
        }
        log.lines.clear();
        auto store = KeyValueStore::open(file());
        EXPECT_TRUE(store->isPersistent());
        std::filesystem::path aside = file().string() + ".broken-20240229-235901";
        EXPECT_EQ(store->movedAside(), aside);
        EXPECT_EQ(log.count(aside.string()), 1u);
        EXPECT_EQ(log.count(std::string("is unusable (") + c.message), 1u);
        if (std::string(c.what) == "directory") {
            EXPECT_TRUE(std::filesystem::is_directory(aside / "inner"));
        } else {
            EXPECT_EQ(FileUtils::readPath(aside).value(), c.bytes);
        }
        EXPECT_FALSE(store->hasKey("key1"));
        EXPECT_TRUE(store->setIntegerForKey("KeyRedBag", 5));
        EXPECT_EQ(KeyValueStore::open(file())->getIntegerForKey("KeyRedBag", 0), 5);

        // A second breakage the same second does not overwrite the first one moved aside.
        store.reset();
        dir.write("save/store.db", "broken again");
        auto again = KeyValueStore::open(file());
        EXPECT_EQ(again->movedAside().string(), aside.string() + "-2");
        EXPECT_EQ(FileUtils::readPath(aside.string() + "-2").value(), "broken again");
    }
    Clock::useSystem();
}

TEST_F(KeyValueStoreTest, AStoreThatCannotBeMovedAsideIsLeftAlone) {
    dir.write("save/store.db", "not a database");
    {
        auto readOnly = test::MountedFault::readOnly(file().parent_path());
        if (!readOnly.ready()) {
            GTEST_SKIP() << readOnly.why();
        }
        auto store = KeyValueStore::open(file());
        EXPECT_FALSE(store->isPersistent());
        EXPECT_TRUE(store->setIntegerForKey("KeyRedBag", 5));
        EXPECT_EQ(store->getIntegerForKey("KeyRedBag", 0), 5);
        EXPECT_EQ(log.count("memory only"), 1u);
    }
    EXPECT_EQ(FileUtils::readPath(file()).value(), "not a database");
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(file().parent_path()),
                            std::filesystem::directory_iterator()),
              1);
}

// What a player keeps when the machine, not the file, is at fault: the save is left byte for
// byte as it was, the session plays with its values and keeps nothing, and once the fault
// is gone the next start has everything again.
TEST_F(KeyValueStoreTest, ASaveThatCannotBeWrittenIsLeftAsItIsAndPlayedWithoutKeeping) {
    struct Case {
        const char* what;
        const char* message;
    };
    const Case cases[] = {
        {"full disk", "cannot be written"},
        {"read-only folder", "cannot be written"},
        {"read-only file", "the file is read-only"},
        {"locked by another program", "database is locked"},
    };
    namespace fs = std::filesystem;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove_all(file().parent_path());
        fs::create_directories(file().parent_path());
        std::optional<test::MountedFault> fault;
        std::string what = c.what;
        if (what == "full disk") {
            fault.emplace(test::MountedFault::smallDisk(file().parent_path(), 256 * 1024));
            if (!fault->ready()) {
                std::cout << "skipped: " << fault->why() << "\n";
                continue;
            }
        }
        {
            auto store = KeyValueStore::open(file());
            ASSERT_TRUE(store->isPersistent());
            store->setIntegerForKey("KeyRedBag", 5000);
            store->setBoolForKey("firstGame", false);
        }
        std::string before = FileUtils::readPath(file()).value();
        sqlite3* holder = nullptr;
        if (what == "full disk") {
            // Leave about 8 KB: not enough for the journal's index beside the file.
            std::ofstream filler(file().parent_path() / "filler", std::ios::binary);
            std::string block(1024, 'f');
            while (filler.write(block.data(), block.size()) && filler.flush()) {
            }
            filler.close();
            fs::resize_file(file().parent_path() / "filler",
                            fs::file_size(file().parent_path() / "filler") - 8 * 1024);
        } else if (what == "read-only folder" || what == "read-only file") {
            fault.emplace(test::MountedFault::readOnly(
                what == "read-only file" ? file() : file().parent_path()));
            if (!fault->ready()) {
                std::cout << "skipped: " << fault->why() << "\n";
                continue;
            }
        } else {
            ASSERT_EQ(sqlite3_open(file().c_str(), &holder), SQLITE_OK);
            ASSERT_EQ(sqlite3_exec(holder, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr),
                      SQLITE_OK);
        }
        log.lines.clear();
        {
            auto store = KeyValueStore::open(file());
            EXPECT_FALSE(store->isPersistent());
            EXPECT_EQ(store->movedAside(), fs::path());
            EXPECT_NE(store->notKept().find(c.message), std::string::npos) << store->notKept();
            EXPECT_EQ(store->unreadable(), "");
            EXPECT_EQ(store->getIntegerForKey("KeyRedBag", 0), 5000);
            EXPECT_FALSE(store->getBoolForKey("firstGame", true));
            EXPECT_TRUE(store->setIntegerForKey("KeyRedBag", 4990));
            EXPECT_EQ(store->getIntegerForKey("KeyRedBag", 0), 4990);
            EXPECT_EQ(log.count("memory only"), 1u);
            EXPECT_EQ(log.count(file().string()), 1u);
        }
        sqlite3_close(holder);
        std::error_code ec;
        fs::remove(file().parent_path() / "filler", ec);
        // The small disk stays mounted, its space back: what it holds goes with it.
        if (fault && what != "full disk") {
            fault->lift();
        }
        EXPECT_EQ(FileUtils::readPath(file()).value(), before);
        for (const auto& entry : fs::directory_iterator(file().parent_path())) {
            EXPECT_EQ(entry.path().string().find("broken"), std::string::npos) << entry.path();
        }
        auto again = KeyValueStore::open(file());
        EXPECT_TRUE(again->isPersistent());
        EXPECT_EQ(again->getIntegerForKey("KeyRedBag", 0), 5000);
    }
}

TEST_F(KeyValueStoreTest, AStoreThatCannotBeCreatedKeepsValuesForTheSession) {
    // A regular file takes the folder's name, so the folder cannot be created, not even by root.
    auto blocker = dir.write("save", "a file where the save folder should be");
    auto store = KeyValueStore::open(blocker / KeyValueStore::kFileName);
    EXPECT_FALSE(store->isPersistent());
    EXPECT_TRUE(store->setStringForKey("KeyUserQuestDate", "20240301"));
    EXPECT_EQ(store->getStringForKey("KeyUserQuestDate", ""), "20240301");
    EXPECT_EQ(log.count("cannot be created"), 1u);
    EXPECT_EQ(FileUtils::readPath(blocker).value(), "a file where the save folder should be");
}

// Spans several database pages, so that a write that is not atomic would show as a mix.
std::string bulky(int value) {
    // The separator keeps the values distinct: without it 1 and 11 would both give a run of ones.
    // With it, 12 gives "12;" 6667 times, which is 20001 bytes.
    std::string one = std::to_string(value) + ";";
    std::string text;
    while (text.size() < 20000) {
        text += one;
    }
    return text;
}

// A child writes an increasing counter and tells the parent each value once its write has
// returned; the parent kills it with SIGKILL at a random moment. The reopened store must
// hold the last value reported (or the one after it, committed but not yet reported) and
// pass the integrity check.
TEST_F(KeyValueStoreTest, SurvivesBeingKilledWhileWriting) {
    Random::seed(20240229);
    int committed = 0;
    for (int round = 0; round < 200; ++round) {
        int fds[2];
        ASSERT_EQ(pipe(fds), 0);
        pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(fds[0]);
            auto store = KeyValueStore::open(file());
            // The text trails the counter by at most one write; catch it up before going on.
            int start = store->getIntegerForKey("counter", 0);
            store->setStringForKey("text", bulky(start));
            // Counter, text and report go in this order, each after the one before has returned. A
            // kill between the first two leaves, say, counter 42 with the text of 41, and a kill
            // before the report leaves the parent knowing only 41.
            for (int value = start + 1;; ++value) {
                if (!store->setIntegerForKey("counter", value) ||
                    !store->setStringForKey("text", bulky(value)) ||
                    write(fds[1], &value, sizeof value) != sizeof value) {
                    // _exit skips the destructors and test reporting inherited from the parent,
                    // and a normal exit makes the parent's WIFSIGNALED check fail.
                    _exit(3);
                }
            }
        }
        // If the parent kept its write end open, the draining loop below would not see end of file
        // and would block.
        close(fds[1]);
        // Odd rounds may land anywhere, opening included; even ones once writing has begun.
        int value = 0;
        if (round % 2 == 0 && read(fds[0], &value, sizeof value) == sizeof value) {
            committed = value;
        }
        std::this_thread::sleep_for(std::chrono::microseconds(Random::below(12000)));
        kill(child, SIGKILL);
        int status = 0;
        // Reaping the child first makes sure that it is gone, and its file locks with it, before
        // the store is opened again.
        waitpid(child, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the writer stopped by itself, round " << round;
        // Reports sent before the kill are still in the pipe, and the last one is the newest value
        // known to be committed. An int is far below PIPE_BUF, so it arrives whole or not at all.
        while (read(fds[0], &value, sizeof value) == sizeof value) {
            committed = value;
        }
        close(fds[0]);

        auto store = KeyValueStore::open(file());
        ASSERT_EQ(store->movedAside(), std::filesystem::path()) << "round " << round;
        int found = store->getIntegerForKey("counter", 0);
        ASSERT_GE(found, committed) << "round " << round;
        ASSERT_LE(found, committed + 1) << "round " << round;
        // The default covers a kill before the first text was stored, when the counter is still 0.
        std::string text = store->getStringForKey("text", bulky(0));
        ASSERT_TRUE(text == bulky(found) || text == bulky(found - 1))
            << "round " << round << ": counter " << found << ", text " << text.substr(0, 40);
        ASSERT_EQ(store->integrityCheck(), "ok") << "round " << round;
        committed = found;
    }
    // Every even round waits for a committed write, so the counter has moved at least that
    // often whatever the machine's load.
    EXPECT_GE(committed, 100);
}

}  // namespace
}  // namespace ld
