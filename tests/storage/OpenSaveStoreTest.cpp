/*
 * Checks what openSaveStore makes of the data directory it is given: a missing folder or an empty
 * file leads to a new SqliteStore, a damaged file is first moved aside, and a place that cannot be
 * written leads to a MemoryStore for the session. The parameterised tests take a function that
 * prepares the bad state in a temporary directory, open it with the log captured, then compare the
 * result, the printed text and the files left behind. The last tests cover the shared store behind
 * installPrefs and prefs, and how defaultDataDir reads the environment.
 */
#include "engine/core/Log.h"
#include "engine/storage/MemoryStore.h"
#include "engine/storage/Prefs.h"
#include "engine/storage/SqliteStore.h"
#include "tests/storage/TempDir.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <sys/stat.h>

#include <functional>

namespace engine {
namespace {

using testing::HasSubstr;
using testing::MatchesRegex;
using testing_support::readFile;
using testing_support::TempDir;
using testing_support::writeFile;
namespace fs = std::filesystem;

// Opens the save store while capturing what it prints.
struct Opened {
    OpenResult result;
    std::string printed;
};

Opened openCapturing(const fs::path& dataDir) {
    // Must exist before the store is opened, or the messages printed while opening would be
    // missed.
    engine::log::Capture logged;
    OpenResult result = openSaveStore(dataDir);
    return {std::move(result), logged.text()};
}

std::vector<fs::path> asideFiles(const fs::path& dir) {
    std::vector<fs::path> found;
    for (const auto& entry : fs::directory_iterator(dir)) {
        const std::string name = entry.path().filename().string();
        // A database moved aside may bring its -wal and -shm files along; skipping them makes one
        // damaged save count once.
        if (name.starts_with("prefs.db.corrupt-") && !name.ends_with("-wal") &&
            !name.ends_with("-shm")) {
            found.push_back(entry.path());
        }
    }
    // directory_iterator gives no fixed order, and callers index into the result.
    std::sort(found.begin(), found.end());
    return found;
}

void expectWorking(KeyValueStore& store) {
    store.setInt("after", 1);
    EXPECT_EQ(store.getInt("after"), 1);
}

TEST(OpenSaveStoreTest, CreatesMissingDirectoriesAndOpensCleanly) {
    TempDir dir;
    const fs::path dataDir = dir.path() / "a" / "b" / "bendrunner";
    Opened opened = openCapturing(dataDir);
    EXPECT_TRUE(opened.result.persistent);
    EXPECT_EQ(opened.result.message, "");
    EXPECT_EQ(opened.printed, "");
    EXPECT_NE(dynamic_cast<SqliteStore*>(opened.result.store.get()), nullptr);
    EXPECT_TRUE(fs::is_regular_file(dataDir / "prefs.db"));
}

// SQLite takes a file of zero bytes as a new, empty database, so this is not damage and nothing is
// moved aside.
TEST(OpenSaveStoreTest, EmptyFileBecomesAFreshStore) {
    TempDir dir;
    writeFile(dir.path() / "prefs.db", "");
    Opened opened = openCapturing(dir.path());
    EXPECT_TRUE(opened.result.persistent);
    EXPECT_EQ(opened.printed, "");
    expectWorking(*opened.result.store);
    EXPECT_TRUE(asideFiles(dir.path()).empty());
}

// The file does not start with the header an SQLite database has, so it cannot be read as one at
// all.
void writeGarbage(const fs::path& file) { writeFile(file, std::string(5000, '\x5a') + "not a db"); }

void rawSql(const fs::path& file, const char* sql) {
    sqlite3* db = nullptr;
    // Creates the file when it does not exist yet, which the damage cases below depend on.
    sqlite3_open(file.c_str(), &db);
    // A failed ASSERT leaves only this helper, not the test that called it.
    ASSERT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
    sqlite3_close(db);
}

// A real save file with its entries table's root page overwritten.
void damagePage(const fs::path& file) {
    {
        SqliteStore store(file);
        for (int i = 0; i < 50; ++i) store.setInt("key" + std::to_string(i), i);
    }
    std::string bytes = readFile(file);
    // Expects at least three pages of 4096 bytes. The store above is closed by now, so the bytes
    // read are those it left on disk.
    ASSERT_GE(bytes.size(), 3u * 4096);
    // Page 1 covers bytes 0 to 4095, so offset 4096 is the start of page 2; page 1 with the header
    // and schema stays intact.
    bytes.replace(4096, 4096, std::string(4096, '\xff'));
    writeFile(file, bytes);
}

// damage gets the path where the save belongs and has to create the file itself.
struct DamageCase {
    std::string name;
    std::function<void(const fs::path&)> damage;
};

class DamagedFileTest : public testing::TestWithParam<DamageCase> {};

TEST_P(DamagedFileTest, IsMovedAsideAndAFreshStoreStarts) {
    TempDir dir;
    const fs::path file = dir.path() / "prefs.db";
    GetParam().damage(file);
    // Read after the damage and before opening, so the copy moved aside can be compared byte for
    // byte.
    const std::string original = readFile(file);

    Opened opened = openCapturing(dir.path());

    const std::vector<fs::path> aside = asideFiles(dir.path());
    // Stops the test here on a wrong count, because aside[0] is used below.
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_THAT(aside[0].filename().string(), MatchesRegex(R"(prefs\.db\.corrupt-[0-9]{8}-[0-9]{6})"));
    EXPECT_EQ(readFile(aside[0]), original);
    EXPECT_TRUE(opened.result.persistent);
    EXPECT_THAT(opened.result.message, HasSubstr(file.string()));
    EXPECT_THAT(opened.result.message, HasSubstr(aside[0].string()));
    // The message is printed once with a line break, and nothing else is printed.
    EXPECT_EQ(opened.printed, opened.result.message + "\n");
    expectWorking(*opened.result.store);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DamagedFileTest,
    testing::Values(
        DamageCase{"Garbage", writeGarbage},
        DamageCase{"DamagedPage", damagePage},
        DamageCase{"WrongColumns",
                   [](const fs::path& f) { rawSql(f, "CREATE TABLE entries(key TEXT, value TEXT)"); }},
        DamageCase{"NotStrictWithAKindThatIsNoNumber",
                   [](const fs::path& f) {
                       // Without STRICT, an INTEGER column keeps text that does not look like a
                       // number, so 'seven' is stored as it is and the row has no usable kind.
                       rawSql(f, "CREATE TABLE entries(key TEXT PRIMARY KEY NOT NULL,"
                                 " kind INTEGER NOT NULL, value ANY NOT NULL);"
                                 "INSERT INTO entries VALUES('odd', 'seven', 1)");
                   }},
        DamageCase{"View", [](const fs::path& f) {
                       // The column names are right and the row can be read, but a view cannot be
                       // written like a table.
                       rawSql(f, "CREATE VIEW entries AS SELECT 'k' AS key, 0 AS kind, 1 AS value");
                   }}),
    [](const auto& info) { return info.param.name; });

TEST(OpenSaveStoreTest, DamagedFileTakesItsWalAlongAndKeepsEarlierCopies) {
    TempDir dir;
    const fs::path file = dir.path() / "prefs.db";
    writeGarbage(file);
    writeFile(dir.path() / "prefs.db-wal", "old wal bytes");
    openCapturing(dir.path());
    // The time in the name has a resolution of one second, so the second copy may meet a name
    // already in use and must get another instead of replacing the first.
    writeGarbage(file);  // damaged again within the same second
    openCapturing(dir.path());

    const std::vector<fs::path> aside = asideFiles(dir.path());
    ASSERT_EQ(aside.size(), 2u);
    // The earlier copy sorts first, so aside[0] is the one that had a WAL beside it.
    EXPECT_EQ(readFile(aside[0].string() + "-wal"), "old wal bytes");
    EXPECT_EQ(readFile(aside[1]), readFile(aside[0]));
}

struct UnwritableCase {
    std::string name;
    std::function<fs::path(const fs::path&)> prepare;  // returns the data dir
};

// None of the cases below depends on permission bits, so they hold for root as well.
class UnwritableTest : public testing::TestWithParam<UnwritableCase> {};

TEST_P(UnwritableTest, GivesASessionStoreAndSaysSo) {
    TempDir dir;
    const fs::path dataDir = GetParam().prepare(dir.path());
    Opened opened = openCapturing(dataDir);
    EXPECT_FALSE(opened.result.persistent);
    EXPECT_NE(dynamic_cast<MemoryStore*>(opened.result.store.get()), nullptr);
    EXPECT_THAT(opened.result.message, HasSubstr(dataDir.string()));
    EXPECT_THAT(opened.result.message, HasSubstr("your progress is shown but cannot be saved ("));
    // The notice holds the reason the message gives; the menu puts it in its own words.
    const std::string reason = takeSaveNotice();
    EXPECT_FALSE(reason.empty());
    // The message carries the notice word for word between its brackets.
    EXPECT_THAT(opened.result.message, HasSubstr("cannot be saved (" + reason + ")"));
    EXPECT_EQ(opened.printed, opened.result.message + "\n");
    expectWorking(*opened.result.store);
    // A place that cannot be written is not damage, so nothing may be renamed.
    EXPECT_TRUE(asideFiles(dir.path()).empty());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, UnwritableTest,
    testing::Values(
        UnwritableCase{"UnderARegularFile",
                       [](const fs::path& root) {
                           // No directory can be made below a regular file.
                           writeFile(root / "file", "x");
                           return root / "file" / "sub";
                       }},
        UnwritableCase{"DataDirIsAFile",
                       [](const fs::path& root) {
                           writeFile(root / "file", "x");
                           return root / "file";
                       }},
        UnwritableCase{"SaveFileIsADirectory",
                       [](const fs::path& root) {
                           fs::create_directory(root / "prefs.db");
                           return root;
                       }},
        // SQLite would wait on a pipe for ever.
        UnwritableCase{"SaveFileIsAFifo",
                       [](const fs::path& root) {
                           // If the file type were not checked before SQLite opens it, this case
                           // would hang rather than fail.
                           mkfifo((root / "prefs.db").c_str(), 0600);
                           return root;
                       }}),
    [](const auto& info) { return info.param.name; });

TEST(PrefsTest, InstalledStoreIsTheCurrentOneUntilReplaced) {
    auto store = std::make_unique<MemoryStore>();
    store->setInt("best", 12);
    // Taken before the move, since the local pointer is null afterwards; installPrefs must keep
    // this same object.
    KeyValueStore* installed = store.get();
    installPrefs(std::move(store));
    EXPECT_EQ(&prefs(), installed);
    EXPECT_EQ(prefs().getInt("best"), 12);

    // Null is allowed: prefs() then gives an empty MemoryStore. It also keeps the entry set here
    // from reaching later tests.
    installPrefs(nullptr);
    EXPECT_NE(dynamic_cast<MemoryStore*>(&prefs()), nullptr);
    EXPECT_FALSE(prefs().hasKey("best"));
}

// Sets or unsets an environment variable for one scope.
class EnvVar {
public:
    // Copies the old value, as the text getenv points to may change with setenv. The name is kept
    // as a bare pointer, so it must outlive the object; the callers pass literals.
    EnvVar(const char* name, const char* value) : name_(name) {
        if (const char* old = std::getenv(name)) old_ = old;
        // A null value unsets the variable, which is a different case from setting it to "".
        value ? setenv(name, value, 1) : unsetenv(name);
    }
    ~EnvVar() { old_ ? setenv(name_, old_->c_str(), 1) : unsetenv(name_); }
    // A copy would restore the variable a second time, perhaps after someone else had set it.
    EnvVar(const EnvVar&) = delete;
    EnvVar& operator=(const EnvVar&) = delete;

private:
    const char* name_;
    std::optional<std::string> old_;
};

TEST(DefaultDataDirTest, FollowsXdgDataHomeElseHome) {
    EnvVar home("HOME", "/home/player");
    // Only an absolute XDG_DATA_HOME counts; unset, empty and relative values all fall back to the
    // folder under HOME.
    const struct {
        const char* xdg;
        fs::path expected;
    } cases[] = {
        {"/data/xdg", "/data/xdg/bendrunner"},
        {nullptr, "/home/player/.local/share/bendrunner"},
        {"", "/home/player/.local/share/bendrunner"},
        {"relative/dir", "/home/player/.local/share/bendrunner"},
    };
    for (const auto& c : cases) {
        // Built anew in each pass, so the previous value is back before the next case starts.
        EnvVar xdg("XDG_DATA_HOME", c.xdg);
        EXPECT_EQ(defaultDataDir(), c.expected) << (c.xdg ? c.xdg : "(unset)");
    }
}

}  // namespace
}  // namespace engine
