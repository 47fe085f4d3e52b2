#include "engine/core/Log.h"
#include "engine/storage/SqliteStore.h"
#include "engine/storage/Transaction.h"
#include "tests/storage/TempDir.h"
#include "tests/support/Numbered.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <optional>
#include <thread>
#include <tuple>

namespace engine {
namespace {

using testing_support::TempDir;
namespace fs = std::filesystem;

// A second connection to the file, standing in for another tool.
class RawDb {
public:
    explicit RawDb(const fs::path& file) { sqlite3_open(file.c_str(), &db_); }
    ~RawDb() { sqlite3_close(db_); }
    RawDb(const RawDb&) = delete;
    RawDb& operator=(const RawDb&) = delete;

    void exec(const std::string& sql) {
        char* error = nullptr;
        ASSERT_EQ(sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, &error), SQLITE_OK) << error;
    }

    // Every row of a query, each column as text; none if the query fails.
    std::vector<std::vector<std::string>> rows(const std::string& sql) {
        std::vector<std::vector<std::string>> all;
        // A failed prepare leaves stmt null; stepping null gives SQLITE_MISUSE, so the loop does
        // not start and the result is empty. The checkpoint test relies on this while its copy has
        // no table yet.
        sqlite3_stmt* stmt = nullptr;
        sqlite3_prepare_v2(db_, sql.c_str(), -1, &stmt, nullptr);
        while (sqlite3_step(stmt) == SQLITE_ROW) {
            std::vector<std::string>& row = all.emplace_back();
            for (int c = 0; c < sqlite3_column_count(stmt); ++c) {
                const auto* text = sqlite3_column_text(stmt, c);
                row.emplace_back(text ? reinterpret_cast<const char*>(text) : "NULL");
            }
        }
        sqlite3_finalize(stmt);
        return all;
    }

private:
    sqlite3* db_ = nullptr;
};

class SqliteStoreTest : public testing::Test {
protected:
    TempDir dir;
    fs::path file = dir.path() / "prefs.db";
};

TEST_F(SqliteStoreTest, ReopenedFileKeepsValues) {
    {
        SqliteStore store(file);
        store.setInt("coins", 1250);
        store.setFloat("volume", 0.75f);
        store.setString("name", "Zoë");
        store.setInt("gone", 1);
        store.deleteKey("gone");
    }
    SqliteStore store(file);
    EXPECT_EQ(store.getInt("coins"), 1250);
    EXPECT_EQ(store.getFloat("volume"), 0.75f);
    EXPECT_EQ(store.getString("name"), "Zoë");
    EXPECT_FALSE(store.hasKey("gone"));
}

TEST_F(SqliteStoreTest, FileUsesTheSharedFormat) {
    SqliteStore store(file);
    store.setInt("i", 7);
    store.setFloat("f", 1.5f);
    store.setString("s", "text");
    RawDb raw(file);
    EXPECT_EQ(raw.rows("PRAGMA journal_mode"), (std::vector<std::vector<std::string>>{{"wal"}}));
    EXPECT_EQ(raw.rows("SELECT type, ncol, strict FROM pragma_table_list WHERE name = 'entries'"),
              (std::vector<std::vector<std::string>>{{"table", "3", "1"}}));
    EXPECT_EQ(raw.rows("SELECT name, type, \"notnull\", pk FROM pragma_table_info('entries')"),
              (std::vector<std::vector<std::string>>{
                  {"key", "TEXT", "1", "1"}, {"kind", "INTEGER", "1", "0"}, {"value", "ANY", "1", "0"}}));
    EXPECT_EQ(raw.rows("SELECT key, kind, typeof(value), value FROM entries ORDER BY key"),
              (std::vector<std::vector<std::string>>{
                  {"f", "1", "real", "1.5"}, {"i", "0", "integer", "7"}, {"s", "2", "text", "text"}}));
}

// Reads go to the file every time, so another tool's change shows at once; rows this
// game could not have written read as missing.
TEST_F(SqliteStoreTest, ReadsWhatAnotherToolWrote) {
    SqliteStore store(file);
    store.setInt("i", 1);
    RawDb raw(file);
    // An ANY column in a STRICT table keeps 2 as an integer, and getFloat must still take it as
    // 2.0. 10000000000 is past the int limit of 2147483647, so getInt gives the default instead of
    // a cut-off number.
    raw.exec("UPDATE entries SET value = 99 WHERE key = 'i';"
             "INSERT INTO entries VALUES ('whole', 1, 2), ('text-as-int', 0, 'x'),"
             " ('too-big', 0, 10000000000), ('odd-kind', 7, 1)");
    EXPECT_EQ(store.getInt("i"), 99);
    EXPECT_EQ(store.getFloat("whole"), 2.0f);
    EXPECT_EQ(store.getInt("text-as-int", -1), -1);
    EXPECT_EQ(store.getInt("too-big", -1), -1);
    EXPECT_FALSE(store.hasKey("odd-kind"));
}

TEST_F(SqliteStoreTest, CheckpointsIntoTheMainFileInTheBackground) {
    SqliteStore store(file);
    store.setString("progress", "saved");
    // A copy of the main file alone, without its WAL, holds only checkpointed pages.
    const fs::path copy = dir.path() / "copy.db";
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    std::vector<std::vector<std::string>> found;
    while (found.empty() && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        fs::copy_file(file, copy, fs::copy_options::overwrite_existing);
        // Opening the copy can leave a WAL from the last round, and SQLite would apply it to the
        // new copy.
        fs::remove(dir.path() / "copy.db-wal");
        RawDb raw(copy);
        found = raw.rows("SELECT value FROM entries WHERE key = 'progress'");
    }
    EXPECT_EQ(found, (std::vector<std::vector<std::string>>{{"saved"}}));
}

TEST_F(SqliteStoreTest, ThreadsSharingTheStoreLoseNothing) {
    SqliteStore store(file);
    engine::log::Capture logged;
    std::vector<std::jthread> writers;
    for (int t = 0; t < 4; ++t) {
        writers.emplace_back([&store, t] {
            const std::string key = test_support::numbered("k", t);
            for (int i = 1; i <= 200; ++i) {
                store.setInt(key, i);
                EXPECT_EQ(store.getInt(key), i);
            }
        });
    }
    writers.clear();
    EXPECT_EQ(logged.text(), "");
    for (int t = 0; t < 4; ++t) EXPECT_EQ(store.getInt(test_support::numbered("k", t)), 200);
}

// The file refusing writes: another connection holds the write lock.
class RefusedWriteTest : public SqliteStoreTest {
protected:
    void SetUp() override {
        store = std::make_unique<SqliteStore>(file);
        store->setInt("kept", 1);
        store->setInt("other", 2);
        locker = std::make_unique<RawDb>(file);
        locker->exec("BEGIN IMMEDIATE");
        logged.emplace();
    }
    std::string releaseLock() {
        locker->exec("ROLLBACK");
        return logged->text();
    }

    std::optional<engine::log::Capture> logged;  // what the refused writes report

    std::unique_ptr<SqliteStore> store;
    std::unique_ptr<RawDb> locker;
};

TEST_F(RefusedWriteTest, ChangesStayVisibleForTheSessionAndAreReportedOnce) {
    store->setInt("kept", 5);
    store->setString("new", "only in memory");
    store->deleteKey("other");
    EXPECT_EQ(store->getInt("kept"), 5);
    EXPECT_EQ(store->getString("new"), "only in memory");
    EXPECT_FALSE(store->hasKey("other"));
    EXPECT_EQ(store->keys(), (std::vector<std::string>{"kept", "new"}));

    const std::string reported = releaseLock();
    EXPECT_NE(reported.find(file.string()), std::string::npos) << reported;
    EXPECT_EQ(std::count(reported.begin(), reported.end(), '\n'), 1) << reported;

    // Once the file takes writes again, they reach it.
    store->setInt("kept", 6);
    store.reset();
    SqliteStore reopened(file);
    // Only the write made after the lock was released is in the file: kept is 6, while the
    // deletion of other and the entry new lived in the session and ended with it.
    EXPECT_EQ(reopened.getInt("kept"), 6);
    EXPECT_EQ(reopened.getInt("other"), 2);
    EXPECT_FALSE(reopened.hasKey("new"));
}

// A transaction the file refuses part way (NaN, which it cannot hold) reaches the file not
// at all, and the session sees all of it.
TEST_F(SqliteStoreTest, ARefusedTransactionStaysWholeInMemory) {
    SqliteStore store(file);
    store.setInt("kept", 1);
    store.setFloat("other", 2.0f);
    engine::log::Capture logged;
    {
        Transaction purchase(store);
        store.setInt("kept", 5);
        store.setFloat("other", std::nanf(""));
        store.setInt("third", 3);
        purchase.commit();
    }
    const std::string reported = logged.text();
    EXPECT_EQ(std::count(reported.begin(), reported.end(), '\n'), 1) << reported;
    EXPECT_EQ(store.getInt("kept"), 5);
    EXPECT_TRUE(std::isnan(store.getFloat("other")));
    EXPECT_EQ(store.getInt("third"), 3);
    RawDb other(file);
    EXPECT_EQ(other.rows("SELECT key, value FROM entries ORDER BY key"),
              (std::vector<std::vector<std::string>>{{"kept", "1"}, {"other", "2.0"}}));
}

TEST_F(RefusedWriteTest, DeleteAllHidesEverythingForTheSession) {
    store->deleteAll();
    EXPECT_TRUE(store->keys().empty());
    EXPECT_FALSE(store->hasKey("kept"));
    store->setInt("after", 1);
    EXPECT_EQ(store->keys(), std::vector<std::string>{"after"});
    releaseLock();
}

// The file cannot hold NaN (SQLite stores it as NULL); the session still sees it.
TEST_F(SqliteStoreTest, NanIsKeptForTheSession) {
    SqliteStore store(file);
    engine::log::Capture logged;
    store.setFloat("speed", std::nanf(""));
    EXPECT_NE(logged.text(), "");
    EXPECT_TRUE(std::isnan(store.getFloat("speed", 1.0f)));
}

// A pipe may deliver fewer bytes than asked for, so reading goes on until the int is whole. End of
// file or an error gives false, even partway through.
bool readInt(int fd, int& value) {
    char* out = reinterpret_cast<char*>(&value);
    std::size_t got = 0;
    while (got < sizeof value) {
        const ssize_t n = read(fd, out + got, sizeof value - got);
        if (n <= 0) return false;
        got += static_cast<std::size_t>(n);
    }
    return true;
}

// In a forked child: counts up under one key, reporting each value once its write returned.
[[noreturn]] void countUntilKilled(const fs::path& file, int reportFd) {
    // The child is a copy of the test process and must not return into gtest, so each way out is
    // _exit.
    try {
        SqliteStore store(file);
        for (int i = 1;; ++i) {
            store.setInt("counter", i);
            if (write(reportFd, &i, sizeof i) != sizeof i) _exit(2);
        }
    } catch (...) {
        _exit(1);
    }
}

TEST_F(SqliteStoreTest, WritesSurviveSigkill) {
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    const pid_t child = fork();
    ASSERT_NE(child, -1);
    if (child == 0) {
        close(fds[0]);
        countUntilKilled(file, fds[1]);
    }
    // With its own write end open, the parent would never see end of file after the child is
    // killed.
    close(fds[1]);
    int last = 0;
    for (int value; last < 2000 && readInt(fds[0], value);) last = value;
    kill(child, SIGKILL);
    for (int value; readInt(fds[0], value);) last = value;  // reports already in the pipe
    close(fds[0]);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    // Exit codes 1 and 2 are the child's own failures; only death by SIGKILL proves that it was
    // still writing.
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "child status " << status;
    ASSERT_GE(last, 2000);

    SqliteStore reopened(file);
    const int stored = reopened.getInt("counter", -1);
    // A value is reported after its write returned, so the stored one can be ahead by one but not
    // behind: if the kill falls between storing 2501 and reporting it, last is 2500 and stored is
    // 2501.
    EXPECT_TRUE(stored == last || stored == last + 1) << "stored " << stored << ", last " << last;
}

// Killed in the middle of a transaction: none of its writes are in the file.
TEST_F(SqliteStoreTest, AKillInsideATransactionLeavesNoneOfIt) {
    {
        SqliteStore store(file);
        store.setInt("coins", 500);
    }
    const pid_t child = fork();
    ASSERT_NE(child, -1);
    if (child == 0) {
        SqliteStore store(file);
        store.beginTransaction();
        store.setInt("coins", 250);
        store.setInt("MagnetUpgrades", 1);
        _exit(0);  // no commit, no destructors: as a kill leaves it
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    SqliteStore reopened(file);
    EXPECT_EQ(reopened.getInt("coins"), 500);
    EXPECT_FALSE(reopened.hasKey("MagnetUpgrades"));
}

// Commits without a pause (a fast-forwarded run) keep the WAL file small, so it cannot
// fill a small disk: it once grew by a page a write until a checkpoint at 4 MB.
TEST_F(SqliteStoreTest, TheWalStaysSmallThroughABurst) {
    SqliteStore store(file);
    const fs::path wal = file.string() + "-wal";
    std::uintmax_t largest = 0;
    std::error_code ignored;
    for (int i = 0; i < 3000; ++i) {
        store.setInt(test_support::numbered("k", i % 50), i);
        const std::uintmax_t size = fs::file_size(wal, ignored);
        if (!ignored) largest = std::max(largest, size);
    }
    EXPECT_LE(largest, 128u * 1024);
}

}  // namespace
}  // namespace engine
