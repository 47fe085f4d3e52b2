// A save that is damaged, odd or cannot be written keeps the player's progress in view
// and on disk: salvaged rows, a migrated table, entries kept aside, a session overlay.
#include <fcntl.h>
#include <sqlite3.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <climits>
#include <csignal>
#include <functional>

#include "engine/core/Log.h"
#include "engine/storage/DataDirLock.h"
#include "engine/storage/MemoryStore.h"
#include "engine/storage/Prefs.h"
#include "engine/storage/SqliteStore.h"
#include "tests/storage/TempDir.h"

namespace engine {
namespace {

using testing::HasSubstr;
using testing_support::readFile;
using testing_support::TempDir;
using testing_support::writeFile;
namespace fs = std::filesystem;

// Goes past SqliteStore, so a test can write tables and rows that the store's setters would not
// produce.
void rawSql(const fs::path& file, const std::string& sql) {
    sqlite3* db = nullptr;
    sqlite3_open(file.c_str(), &db);
    ASSERT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
    sqlite3_close(db);
}

// Returns the first column of the first row as text; SQLite converts numbers, so 500.5 comes back
// as "500.5". A query that fails gives "(no row)" just as an empty result does, while an SQL null
// gives "NULL".
std::string firstText(const fs::path& file, const std::string& sql) {
    sqlite3* db = nullptr;
    // Read-only, so a look at the file cannot create or change it.
    sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_stmt* stmt = nullptr;
    std::string text = "(no row)";
    if (sqlite3_prepare_v2(db, sql.c_str(), -1, &stmt, nullptr) == SQLITE_OK && sqlite3_step(stmt) == SQLITE_ROW) {
        const unsigned char* raw = sqlite3_column_text(stmt, 0);
        // Copied into the string here because the pointer is valid only until the statement is
        // finalized.
        text = raw ? reinterpret_cast<const char*>(raw) : "NULL";
    }
    sqlite3_finalize(stmt);
    sqlite3_close(db);
    return text;
}

struct Opened {
    OpenResult result;
    std::string printed;
};

Opened openCapturing(const fs::path& dataDir) {
    engine::log::Capture logged;
    OpenResult result = openSaveStore(dataDir);
    return {std::move(result), logged.text()};
}

// Covers the three value types with four entries, the number the "kept 4 entries" checks below
// rely on. The store closes on return, so callers can then work on the file's bytes.
void writeProgress(const fs::path& file) {
    SqliteStore store(file);
    store.setInt("coins", 777);
    store.setInt("BestScore", 1234);
    store.setString("Mission0", "unlocked");
    store.setFloat("magnetValue", 0.5f);
}

// The getters are called without a fallback, so a lost entry reads as 0 or "" and fails the
// comparison.
void expectProgress(KeyValueStore& store) {
    EXPECT_EQ(store.getInt("coins"), 777);
    EXPECT_EQ(store.getInt("BestScore"), 1234);
    EXPECT_EQ(store.getString("Mission0"), "unlocked");
    EXPECT_EQ(store.getFloat("magnetValue"), 0.5f);
}

// ---- a save that reads but cannot be written

// Runs check in a child process with a file size limit, as an unprivileged user when
// this one is root (root may write anywhere); returns what check returned, "" for a pass.
std::string inChild(const std::function<std::string()>& check, rlim_t fileSizeLimit) {
    // The child has its own copy of memory after fork, so its verdict can come back only through a
    // pipe.
    int pipeEnds[2];
    if (pipe(pipeEnds) != 0) return "no pipe";
    const pid_t child = fork();
    if (child == 0) {
        close(pipeEnds[0]);
        std::signal(SIGXFSZ, SIG_IGN);  // a write past the limit fails instead of killing
        // Sets the soft and the hard limit alike; it applies to this child only, and the parent
        // can still write files of any size.
        const rlimit limit{fileSizeLimit, fileSizeLimit};
        setrlimit(RLIMIT_FSIZE, &limit);
        std::string verdict;
        // The group has to change first: once the user is no longer root, setgid would be refused.
        if (getuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0)) verdict = "cannot drop root";
        if (verdict.empty()) verdict = check();
        (void)!write(pipeEnds[1], verdict.data(), verdict.size());
        // Leaves without running the destructors of objects copied from the parent, such as the
        // test's TempDir, and without flushing copied output buffers a second time.
        _exit(0);
    }
    // While the parent held a write end open, the loop below would never see the end of the data.
    close(pipeEnds[1]);
    std::string verdict;
    char chunk[512];
    // Reads until the child's end closes. This must come before waitpid, as a child blocked on a
    // full pipe would never exit.
    for (ssize_t n; (n = read(pipeEnds[0], chunk, sizeof chunk)) > 0;) verdict.append(chunk, static_cast<size_t>(n));
    close(pipeEnds[0]);
    int status = 0;
    waitpid(child, &status, 0);
    // A child killed by a signal has not finished its check, so whatever text it sent is reported
    // as a failure.
    if (!WIFEXITED(status)) return "the child process died: " + verdict;
    return verdict;
}

// dirMode applies to the data directory and fileMode to the save in it; RLIM_INFINITY means no
// size limit.
struct UnwritableCase {
    std::string name;
    mode_t dirMode, fileMode;
    rlim_t fileSizeLimit;
};

class UnwritableSaveTest : public testing::TestWithParam<UnwritableCase> {};

TEST_P(UnwritableSaveTest, ShowsWhatTheFileHoldsAndTheSessionsChanges) {
    TempDir dir;
    const fs::path dataDir = dir.path() / "data";
    fs::create_directory(dataDir);
    const fs::path file = dataDir / "prefs.db";
    // Written while the folder still has its ordinary permissions; the restrictions follow below.
    writeProgress(file);
    const std::string before = readFile(file);
    // The child may run as another user and has to be able to pass through the temporary directory
    // to reach the data.
    fs::permissions(dir.path(), fs::perms(0755));
    fs::permissions(dataDir, fs::perms(GetParam().dirMode));
    fs::permissions(file, fs::perms(GetParam().fileMode));

    // The checks return text instead of using EXPECT, because a failure recorded in the child
    // would vanish with it.
    const std::string verdict = inChild(
        [&]() -> std::string {
            engine::log::Capture logged;
            OpenResult opened = openSaveStore(dataDir);
            const std::string printed = logged.text();
            if (opened.persistent || !dynamic_cast<MemoryStore*>(opened.store.get())) return "not a session store";
            KeyValueStore& store = *opened.store;
            if (store.getInt("coins") != 777 || store.getInt("BestScore") != 1234 ||
                store.getString("Mission0") != "unlocked" || store.getFloat("magnetValue") != 0.5f)
                return "the file's progress is not shown";
            // Changes a value that came from the file: the session must show 778, while the
            // comparison at the end proves the file still holds the old bytes.
            store.setInt("coins", 778);
            if (store.getInt("coins") != 778) return "the session's write is not shown";
            if (printed.find("your progress is shown but cannot be saved (") == std::string::npos)
                return "printed: " + printed;
            // The notice is kept in the memory of the process that opened the store, so it has to
            // be taken here and not in the parent.
            if (takeSaveNotice().empty()) return "no notice for the screen";
            return "";
        },
        GetParam().fileSizeLimit);
    EXPECT_EQ(verdict, "");
    // Gives the owner write access to the folder again, without which its contents could not be
    // deleted.
    fs::permissions(dataDir, fs::perms(0755));
    EXPECT_EQ(readFile(file), before);
}

// With ReadOnlyFolder the save itself is writable, but no -wal file can be created beside it. With
// FullDisk the permissions allow everything and only the limit stops the writes: 16384 bytes is
// half of the 32768 the shared memory needs.
INSTANTIATE_TEST_SUITE_P(Cases, UnwritableSaveTest,
                         testing::Values(UnwritableCase{"ReadOnlyFile", 0777, 0444, RLIM_INFINITY},
                                         UnwritableCase{"ReadOnlyFolder", 0555, 0666, RLIM_INFINITY},
                                         UnwritableCase{"ReadOnlyBoth", 0555, 0444, RLIM_INFINITY},
                                         // No room for the WAL's 32 KiB of shared memory.
                                         UnwritableCase{"FullDisk", 0777, 0666, 16384}),
                         [](const auto& info) { return info.param.name; });

TEST(SaveRescueTest, ASaveFileRemovedWhileOpenIsNoticedAndSaid) {
    TempDir dir;
    const fs::path dataDir = dir.path() / "data";
    fs::create_directory(dataDir);
    SqliteStore store(dataDir / "prefs.db");
    store.setInt("coins", 5);
    // On POSIX systems this takes away the file's name, while the store's open descriptor goes on
    // working. Writes could therefore succeed and still be lost, so the store has to notice the
    // removal itself.
    fs::remove_all(dataDir);
    engine::log::Capture logged;
    store.setInt("coins", 6);
    // The second write is there to show that the message is not repeated.
    store.setInt("coins", 7);
    const std::string printed = logged.text();
    EXPECT_EQ(store.getInt("coins"), 7);
    EXPECT_THAT(printed, HasSubstr("cannot be saved (the save file was removed while the game ran)"));
    // The first and the last match being at the same place means the word occurs once; the check
    // above has ruled out that it is absent.
    EXPECT_EQ(printed.find("removed"), printed.rfind("removed")) << "said once: " << printed;
    EXPECT_THAT(takeSaveNotice(), HasSubstr("removed"));
}

// ---- one damaged page

// 2,000 entries over many pages, then the page holding entry 1000 overwritten.
std::size_t damageOneLeaf(const fs::path& file) {
    {
        SqliteStore store(file);
        // The 60 dots bring a row to more than 70 bytes, so the 2,000 rows take well over 30 pages
        // and one page holds only a small share of them.
        for (int i = 0; i < 2000; ++i) store.setString("key" + std::to_string(i), "value-" + std::to_string(i) + std::string(60, '.'));
        store.setInt("coins", 777);
    }
    std::string bytes = readFile(file);
    // This text stands in the value, which the key index does not hold, so the match lies in a
    // page of the table. The dot ends the number.
    const std::size_t at = bytes.find("value-1000.");
    EXPECT_NE(at, std::string::npos);
    // Counts from zero: a match at byte 90000 gives page 21, which covers bytes 86016 to 90111.
    const std::size_t page = at / 4096;
    bytes.replace(page * 4096, 4096, std::string(4096, '\x5a'));
    writeFile(file, bytes);
    return page;
}

TEST(SaveRescueTest, ADamagedPageLosesOnlyTheRowsOnIt) {
    TempDir dir;
    const fs::path file = dir.path() / "prefs.db";
    damageOneLeaf(file);
    const Opened opened = openCapturing(dir.path());
    ASSERT_TRUE(opened.result.persistent) << opened.printed;
    KeyValueStore& store = *opened.result.store;
    // Stored last, after the 2,000 strings, so it shows that reading went on beyond the damaged
    // page; key0 and key1999 check both ends of the strings.
    EXPECT_EQ(store.getInt("coins"), 777);
    EXPECT_EQ(store.getString("key0"), "value-0" + std::string(60, '.'));
    EXPECT_EQ(store.getString("key1999"), "value-1999" + std::string(60, '.'));
    EXPECT_FALSE(store.hasKey("key1000"));
    const std::size_t kept = store.keys().size();
    // With over 70 bytes a row, a page of 4096 holds fewer than 60 rows, so losing 100 or more
    // would mean that good pages were given up too.
    EXPECT_GT(kept, 1900u);
    // 2001 is the 2,000 strings plus coins, so kept and lost must add up to everything written.
    EXPECT_THAT(opened.printed, HasSubstr("kept " + std::to_string(kept) + " entries (" +
                                          std::to_string(2001 - kept) + " lost)"));
}

TEST(SaveRescueTest, AFileThatFailsOnlyItsCheckKeepsEveryRow) {
    TempDir dir;
    const fs::path file = dir.path() / "prefs.db";
    writeProgress(file);
    // A page past the end of every tree: the check fails, every row still reads.
    {
        std::string bytes = readFile(file);
        bytes.resize(bytes.size() + 4096, '\x5a');
        // The count is a big-endian number in bytes 28 to 31, so setting the last byte is enough
        // for a file of under 256 pages. A file grown from 3 pages to 4 has 16384 bytes and gets a
        // 4 here.
        bytes[31] = static_cast<char>(bytes.size() / 4096);  // the header's page count
        writeFile(file, bytes);
    }
    const Opened opened = openCapturing(dir.path());
    ASSERT_TRUE(opened.result.persistent) << opened.printed;
    expectProgress(*opened.result.store);
    EXPECT_THAT(opened.printed, HasSubstr("kept 4 entries (0 lost)"));
}

// The aside copy of the damaged file, which must hold exactly what was there.
fs::path onlyAside(const fs::path& dir) {
    std::vector<fs::path> found;
    for (const auto& entry : fs::directory_iterator(dir)) {
        const std::string name = entry.path().filename().string();
        if (name.starts_with("prefs.db.corrupt-") && !name.ends_with("-wal") && !name.ends_with("-shm"))
            found.push_back(entry.path());
    }
    // ASSERT cannot be used in a function that returns a value, so with no file found an empty
    // path goes back and the caller's comparison fails.
    EXPECT_EQ(found.size(), 1u);
    return found.empty() ? fs::path() : found[0];
}

// The key index's page taken from another save: the quick check does not compare the
// index with its table, so this started silently, with coins read through the index as 0.
TEST(SaveRescueTest, AnIndexPageFromAnotherSaveIsCaughtAndEveryRowKept) {
    TempDir dir;
    const fs::path file = dir.path() / "prefs.db";
    const fs::path other = dir.path() / "other.db";
    const char* table = "CREATE TABLE entries(key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL,"
                        " value ANY NOT NULL) STRICT;";
    // Both files are made with the same table statement, so their pages are laid out alike and an
    // index page from one fits the other.
    rawSql(file, std::string(table) + "INSERT INTO entries VALUES('coins',0,777),('BestScore',0,1234),"
                                      "('Mission0',2,'unlocked'),('magnetValue',1,0.5)");
    // coins is row 3 here but row 1 in the save. Looked up through this index, coins leads to row
    // 3 of the save, which is Mission0 with a text value, so reading an int would give the
    // fallback.
    rawSql(other, std::string(table) + "INSERT INTO entries VALUES('a',0,1),('b',0,2),('coins',0,5),('d',0,3)");
    // Confirms that the index starts on page 3, which is offset 2 * 4096, before that page is
    // replaced.
    ASSERT_EQ(firstText(file, "SELECT rootpage FROM sqlite_schema WHERE name LIKE 'sqlite_autoindex%'"), "3");
    std::string bytes = readFile(file);
    bytes.replace(2 * 4096, 4096, readFile(other).substr(2 * 4096, 4096));
    writeFile(file, bytes);

    const Opened opened = openCapturing(dir.path());
    ASSERT_TRUE(opened.result.persistent) << opened.printed;
    expectProgress(*opened.result.store);
    EXPECT_THAT(opened.printed, HasSubstr("kept 4 entries (0 lost)"));
    EXPECT_EQ(std::count(opened.printed.begin(), opened.printed.end(), '\n'), 1) << opened.printed;
    // Compared inside EXPECT_TRUE, so a failure does not print two whole database files.
    EXPECT_TRUE(readFile(onlyAside(dir.path())) == bytes);
}

// A WAL file of another database beside the save, a whole other database in it or a
// later change to one (which reads as a malformed file): both files are kept aside as they are and the save's own rows carried on.
class ForeignWalTest : public testing::TestWithParam<bool> {};

TEST_P(ForeignWalTest, IsDamageAndTheSavesOwnRowsAreKept) {
    TempDir dir;
    const fs::path file = dir.path() / "prefs.db";
    const fs::path other = dir.path() / "other.db";
    writeProgress(file);
    {
        SqliteStore store(other);
        for (int i = 0; i < 200; ++i) store.setString("other" + std::to_string(i), std::string(100, 'o'));
    }
    sqlite3* db = nullptr;
    sqlite3_open(other.c_str(), &db);
    sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    sqlite3_exec(db, "PRAGMA wal_autocheckpoint=0", nullptr, nullptr, nullptr);
    const bool whole = GetParam();
    // The first change replaces the entries table with another one, whose 9000-byte blob does not
    // fit in one 4096-byte page. The second adds 50 text entries of 100 characters to the existing
    // table, whose earlier pages are not in the WAL.
    const std::string change =
        whole ? "DROP TABLE entries; CREATE TABLE t(x); INSERT INTO t VALUES(zeroblob(9000))"
              : "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i+1 FROM n WHERE i<50)"
                " INSERT INTO entries SELECT 'more'||i, 2, printf('%.100c', 'm') FROM n";
    ASSERT_EQ(sqlite3_exec(db, change.c_str(), nullptr, nullptr, nullptr), SQLITE_OK);
    const std::string wal = readFile(other.string() + "-wal");
    sqlite3_close(db);
    // An empty WAL would leave the save undamaged, and the test would prove nothing.
    ASSERT_FALSE(wal.empty());
    writeFile(file.string() + "-wal", wal);
    // Read before the store opens, to show later that the aside copy took in nothing from the
    // foreign WAL.
    const std::string main = readFile(file);

    const Opened opened = openCapturing(dir.path());
    ASSERT_TRUE(opened.result.persistent) << opened.printed;
    expectProgress(*opened.result.store);
    // A row of the other database must not slip into the player's save.
    EXPECT_FALSE(opened.result.store->hasKey("other150"));
    EXPECT_THAT(opened.printed, HasSubstr("damaged"));
    EXPECT_EQ(std::count(opened.printed.begin(), opened.printed.end(), '\n'), 1) << opened.printed;
    const fs::path aside = onlyAside(dir.path());
    EXPECT_TRUE(readFile(aside) == main);
    EXPECT_TRUE(readFile(aside.string() + "-wal") == wal);
}

INSTANTIATE_TEST_SUITE_P(Cases, ForeignWalTest, testing::Values(true, false),
                         [](const auto& info) { return info.param ? "WholeOtherDatabase" : "LaterChange"; });

TEST(SaveRescueTest, AnUntypedTableWithTheRightColumnsIsMigrated) {
    TempDir dir;
    const fs::path file = dir.path() / "prefs.db";
    // The columns are those the store uses, but the table lacks STRICT. The kinds are 0 for int, 1
    // for float and 2 for string.
    rawSql(file, "CREATE TABLE entries(key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value ANY NOT NULL);"
                 "INSERT INTO entries VALUES('coins', 0, 777), ('BestScore', 0, 1234),"
                 " ('Mission0', 2, 'unlocked'), ('magnetValue', 1, 0.5)");
    const Opened opened = openCapturing(dir.path());
    ASSERT_NE(dynamic_cast<SqliteStore*>(opened.result.store.get()), nullptr) << opened.printed;
    expectProgress(*opened.result.store);
    EXPECT_THAT(opened.printed, HasSubstr("migrated it, every entry kept"));
    // Writes after the migration, so the new table is shown to accept entries and not only to hold
    // the old ones.
    opened.result.store->setInt("after", 1);
    EXPECT_EQ(firstText(file, "SELECT strict FROM pragma_table_list WHERE name = 'entries'"), "1");
    // A table that can be converted is not damage, so no copy may have been moved aside.
    for (const auto& entry : fs::directory_iterator(dir.path()))
        EXPECT_EQ(entry.path().filename().string().find("corrupt"), std::string::npos) << entry.path();
}

// ---- entries of an unexpected kind

TEST(SaveRescueTest, AnEntryOfAnUnexpectedKindIsKeptAsideOnceBeforeItIsReplaced) {
    // Each row is a coins entry that cannot be read as an int: it has another kind, an unknown
    // kind, or a number too large. 1099511627776 is 2^40, while an int ends at 2147483647.
    const struct {
        const char* name;
        const char* row;  // kind, value
        const char* kept;
    } cases[] = {
        {"text", "2, '500'", "500"},
        {"float", "1, 500.5", "500.5"},
        {"kind 7", "7, 500", "500"},
        {"too big", "0, 1099511627776", "1099511627776"},
    };
    for (const auto& c : cases) {
        TempDir dir;
        const fs::path file = dir.path() / "prefs.db";
        // The temporary store creates the file and its table and is closed at the end of this
        // statement, before the raw row goes in.
        SqliteStore(file).setInt("other", 1);
        rawSql(file, std::string("INSERT INTO entries VALUES('coins', ") + c.row + ")");
        SqliteStore store(file);
        EXPECT_EQ(store.getInt("coins", -1), -1) << c.name;
        engine::log::Capture logged;
        store.setInt("coins", 0);  // what opening the menu does to a key it cannot read
        // By now coins holds a plain int, so this write must replace it without another message
        // and without touching the copy kept by the first write.
        store.setInt("coins", 1);
        const std::string printed = logged.text();
        EXPECT_THAT(printed, HasSubstr("\"coins\" holds")) << c.name;
        EXPECT_THAT(printed, HasSubstr("kept it as \"coins.unreadable\"")) << c.name;
        EXPECT_EQ(printed.find("coins.unreadable"), printed.rfind("coins.unreadable")) << printed;
        EXPECT_EQ(firstText(file, "SELECT value FROM entries WHERE key = 'coins.unreadable'"), c.kept) << c.name;
        EXPECT_EQ(store.getInt("coins"), 1);
        // The kept entry is an ordinary key in the listing; coins sorts before coins.unreadable
        // because it is a prefix of it.
        EXPECT_EQ(store.keys(), (std::vector<std::string>{"coins", "coins.unreadable", "other"})) << c.name;
    }
}

// ---- one data directory, one game

TEST(DataDirLockTest, ASecondHolderIsToldTheDirectoryIsBusy) {
    TempDir dir;
    // Both holders live in one process, so the lock must refuse a second holder even there.
    std::unique_ptr<DataDirLock> first, second;
    std::string message;
    ASSERT_EQ(DataDirLock::acquire(dir.path(), first, message), DataDirLock::Outcome::Held) << message;
    EXPECT_EQ(DataDirLock::acquire(dir.path(), second, message), DataDirLock::Outcome::Busy);
    EXPECT_THAT(message, HasSubstr("another copy of the game is running on the data directory " + dir.path().string()));
    // A refused attempt leaves the pointer empty, so holding an object means holding the lock.
    EXPECT_EQ(second, nullptr);
    // Destroying the holder frees the directory, and the next attempt must then succeed.
    first.reset();
    EXPECT_EQ(DataDirLock::acquire(dir.path(), second, message), DataDirLock::Outcome::Held) << message;
    // A directory that does not exist is told apart from one in use, so a caller can treat the two
    // differently.
    EXPECT_EQ(DataDirLock::acquire(dir.path() / "missing", first, message), DataDirLock::Outcome::Unavailable);
}

}  // namespace
}  // namespace engine
