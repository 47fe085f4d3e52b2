// A session on a 200 KB volume keeps saving: the WAL never grows past what fits beside the
// save (it once took 170 KB at the first launch and every save after failed). The volume
// is a tmpfs mounted in a user namespace of the test's own.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>

#include "tests/storage/TempDir.h"
#include "tests/support/RunGame.h"

namespace {

namespace fs = std::filesystem;
using engine::testing_support::readFile;
using engine::testing_support::TempDir;
using engine::testing_support::writeFile;

int savedCoins(const fs::path& file) {
    sqlite3* db = nullptr;
    sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_stmt* stmt = nullptr;
    int coins = -1;
    if (sqlite3_prepare_v2(db, "SELECT value FROM entries WHERE key = 'coins'", -1, &stmt, nullptr) == SQLITE_OK &&
        sqlite3_step(stmt) == SQLITE_ROW)
        coins = sqlite3_column_int(stmt, 0);
    sqlite3_finalize(stmt);
    sqlite3_close(db);
    return coins;
}

TEST(SmallDiskTest, ASessionOnA200KbVolumeSavesItsProgress) {
    TempDir dir;
    const fs::path volume = dir.path() / "volume";
    fs::create_directory(volume);
    // Plays 120 s with a bot that crashes now and then, and keeps the save as it is at exit.
    writeFile(dir.path() / "session.sh",
              "mount -t tmpfs -o size=200k tmpfs \"$1\" || exit 77\n"
              "\"$2\" --headless --no-render --bot --bot-skill 0.8 --seed 3 --seconds 120 --stats"
              " --data-dir \"$1\" >\"$3/out\" 2>\"$3/err\"\n"
              "echo $? >\"$3/rc\"\n"
              "cp \"$1/prefs.db\" \"$3/saved.db\"\n");
    const int ran = test_support::runCommand("unshare -rm sh " + (dir.path() / "session.sh").string() + " " +
                                             volume.string() + " " + BENDRUNNER_EXE + " " + dir.path().string() +
                                             " 2>/dev/null")
                        .exitCode;
    if (ran == 77 || !fs::exists(dir.path() / "rc")) GTEST_SKIP() << "cannot mount a tmpfs in a user namespace here";
    EXPECT_EQ(readFile(dir.path() / "rc"), "0\n");
    EXPECT_EQ(readFile(dir.path() / "err"), "");
    const nlohmann::json stats = test_support::statsOf(readFile(dir.path() / "out"));
    ASSERT_TRUE(stats.is_object());
    EXPECT_GT(stats["balance"].get<int>(), 0);
    EXPECT_EQ(savedCoins(dir.path() / "saved.db"), stats["balance"].get<int>());
}

}  // namespace
