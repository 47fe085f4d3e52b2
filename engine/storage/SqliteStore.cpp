#include "engine/storage/SqliteStore.h"

#include <climits>
#include <set>

#include <sys/stat.h>

#include "engine/core/Log.h"
#include "engine/platform/Browser.h"
#include "engine/storage/Prefs.h"
#include "engine/storage/Salvage.h"

namespace engine {
namespace {

using Cause = StoreOpenError::Cause;

// Long enough to ride out another tool's short write, short enough not to hang the game.
constexpr int kBusyTimeoutMs = 100;

constexpr const char* kCreateTable =
    "CREATE TABLE entries(key TEXT PRIMARY KEY NOT NULL,"
    " kind INTEGER NOT NULL, value ANY NOT NULL) STRICT";
constexpr const char* kSelect = "SELECT kind, value FROM entries WHERE key = ?1";
constexpr const char* kUpsert =
    "INSERT INTO entries(key, kind, value) VALUES(?1, ?2, ?3)"
    " ON CONFLICT(key) DO UPDATE SET kind = excluded.kind, value = excluded.value";
constexpr const char* kDelete = "DELETE FROM entries WHERE key = ?1";
constexpr const char* kDeleteAll = "DELETE FROM entries";
constexpr const char* kListKeys = "SELECT key FROM entries ORDER BY key";

Cause causeOf(int code) {
    const int primary = code & 0xff;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT ? Cause::Damaged
                                                                 : Cause::Unavailable;
}

std::string firstText(sqlite3* db, const char* sql) {
    sqlite::Stmt stmt = sqlite::prepare(db, sql);
    return sqlite::nextRow(stmt.get()) ? sqlite::textColumn(stmt.get(), 0) : std::string();
}

// The check's first findings on one line, for a message said once.
std::string oneLine(const std::string& verdict) {
    constexpr std::size_t kLongest = 160;
    std::string line;
    std::size_t start = 0;
    while (start < verdict.size() && line.size() < kLongest) {
        const std::size_t end = std::min(verdict.find('\n', start), verdict.size());
        const std::string part = verdict.substr(start, end - start);
        start = end + 1;
        if (part.empty() || part.starts_with("*** in database")) continue;
        line += (line.empty() ? "" : "; ") + part;
    }
    if (line.size() > kLongest || start < verdict.size()) line = line.substr(0, kLongest) + "...";
    return line;
}

// The full check: it also compares the key index with the table (a few KB: microseconds).
void checkIntact(sqlite3* db) {
    const std::string verdict = firstText(db, "PRAGMA integrity_check");
    if (verdict != "ok") throw StoreOpenError(Cause::Damaged, "integrity check failed: " + oneLine(verdict));
}

struct Column {
    std::string name, type;
    int notNull, primaryKey;
    bool operator==(const Column&) const = default;
};

bool hasExpectedColumns(sqlite3* db) {
    const std::vector<Column> expected = {
        {"key", "TEXT", 1, 1}, {"kind", "INTEGER", 1, 0}, {"value", "ANY", 1, 0}};
    sqlite::Stmt info = sqlite::prepare(
        db, "SELECT lower(name), upper(type), \"notnull\", pk FROM pragma_table_info('entries')"
            " ORDER BY cid");
    std::vector<Column> found;
    while (sqlite::nextRow(info.get())) {
        found.push_back({sqlite::textColumn(info.get(), 0), sqlite::textColumn(info.get(), 1),
                         sqlite3_column_int(info.get(), 2), sqlite3_column_int(info.get(), 3)});
    }
    return found == expected;
}

// Copies a table with the right columns but without STRICT typing into a typed one, in
// one transaction. A row the typed table refuses (a kind that is no number) leaves the
// file as it was and counts it as damaged, so its rows are salvaged and the file kept.
void migrateToStrict(sqlite3* db) {
    sqlite::exec(db, "BEGIN IMMEDIATE");
    try {
        sqlite::exec(db, "CREATE TABLE entries_strict(key TEXT PRIMARY KEY NOT NULL,"
                         " kind INTEGER NOT NULL, value ANY NOT NULL) STRICT");
        sqlite::exec(db, "INSERT INTO entries_strict SELECT key, kind, value FROM entries");
        sqlite::exec(db, "DROP TABLE entries");
        sqlite::exec(db, "ALTER TABLE entries_strict RENAME TO entries");
        sqlite::exec(db, "COMMIT");
    } catch (const sqlite::Error& error) {
        sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
        if ((error.code() & 0xff) != SQLITE_CONSTRAINT) throw;
        throw StoreOpenError(Cause::Damaged, std::string("its untyped entries table holds a row that does not fit: ") +
                                                 error.what());
    }
}

enum class Table { Missing, Ready, Migrated };

// Throws if the file has an entries table of another shape.
Table checkTableShape(sqlite3* db) {
    sqlite::Stmt table = sqlite::prepare(
        db, "SELECT type, strict FROM pragma_table_list"
            " WHERE schema = 'main' AND name = 'entries' COLLATE NOCASE");
    if (!sqlite::nextRow(table.get())) {
        // Only a new, empty file gets the table; one holding something else is not a save
        // (or a WAL from another database was laid over it).
        table.reset();
        if (firstText(db, "SELECT count(*) FROM sqlite_schema") != "0")
            throw StoreOpenError(Cause::Damaged, "it holds no entries table");
        return Table::Missing;
    }
    const bool isTable = sqlite::textColumn(table.get(), 0) == "table";
    const bool strictTable = sqlite3_column_int(table.get(), 1) == 1;
    table.reset();
    if (!isTable || !hasExpectedColumns(db)) {
        throw StoreOpenError(Cause::Damaged, "its entries table has an unexpected layout");
    }
    if (strictTable) return Table::Ready;
    migrateToStrict(db);
    return Table::Migrated;
}

void useWal(sqlite3* db) {
    if (firstText(db, "PRAGMA journal_mode=WAL") != "wal") {
        throw StoreOpenError(Cause::Unavailable, "it cannot be switched to WAL journal mode");
    }
    // In WAL mode NORMAL survives a killed process; only a power cut can lose the last commits.
    sqlite::exec(db, "PRAGMA synchronous=NORMAL");
    // A checkpointed WAL is cut back to this when it starts over, so a small disk keeps room.
    sqlite::exec(db, "PRAGMA journal_size_limit=65536");
    // The Checkpointer does this off the writing thread instead; without threads SQLite
    // checkpoints inline as commits grow the WAL.
    if (browser::kHasThreads) sqlite::exec(db, "PRAGMA wal_autocheckpoint=0");
}

// Closing the last connection normally checkpoints the WAL into the file; a file that
// failed its checks must be left exactly as found, so that is off until they pass.
void setCheckpointOnClose(sqlite3* db, bool on) {
    sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, on ? 0 : 1, nullptr);
}

SavedRow savedRow(sqlite3_stmt* row, const std::string& key) {
    SavedRow saved{key, sqlite3_column_int64(row, 0), std::string()};
    switch (sqlite3_column_type(row, 1)) {
        case SQLITE_INTEGER: saved.value = sqlite3_column_int64(row, 1); break;
        case SQLITE_FLOAT: saved.value = sqlite3_column_double(row, 1); break;
        default: saved.value = sqlite::textColumn(row, 1); break;
    }
    return saved;
}

// An entry this game cannot read counts as missing.
std::optional<StoredValue> rowValue(sqlite3_stmt* row) { return decodeRow(savedRow(row, "")); }

std::string describe(const SavedRow& row) {
    std::string value;
    if (const auto* whole = std::get_if<std::int64_t>(&row.value)) value = "the number " + std::to_string(*whole);
    else if (const auto* real = std::get_if<double>(&row.value)) value = "the number " + std::to_string(*real);
    else value = "the text \"" + std::get<std::string>(row.value).substr(0, 40) + "\"";
    return value + " of kind " + std::to_string(row.kind);
}

// The file's device and inode, to tell when the file at the path is no longer this one.
std::pair<dev_t, ino_t> fileIdentity(const std::filesystem::path& file) {
    struct stat info {};
    if (::stat(file.c_str(), &info) != 0) return {0, 0};
    return {info.st_dev, info.st_ino};
}

void bindValue(sqlite3_stmt* stmt, int index, const StoredValue& value) {
    if (const int* number = std::get_if<int>(&value)) {
        sqlite3_bind_int(stmt, index, *number);
    } else if (const float* real = std::get_if<float>(&value)) {
        sqlite3_bind_double(stmt, index, *real);
    } else {
        sqlite::bindText(stmt, index, std::get<std::string>(value));
    }
}

}  // namespace

SqliteStore::SqliteStore(const std::filesystem::path& file) : file_(file) {
    try {
        open();
    } catch (const sqlite::Error& error) {
        throw StoreOpenError(causeOf(error.code()), error.what());
    }
}

void SqliteStore::open() {
    db_ = sqlite::open(file_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX);
    sqlite3* db = db_.get();
    if (sqlite3_db_readonly(db, "main") == 1) {
        throw StoreOpenError(Cause::Unavailable, "the file is read-only");
    }
    setCheckpointOnClose(db, false);
    sqlite3_busy_timeout(db, kBusyTimeoutMs);
    checkIntact(db);
    const Table table = checkTableShape(db);
    if (table == Table::Migrated) note_ = "its entries table was not typed (STRICT); migrated it, every entry kept";
    useWal(db);
    if (table == Table::Missing) sqlite::exec(db, kCreateTable);
    identity_ = fileIdentity(file_);
    prepareStatements();
    setCheckpointOnClose(db, true);
    if (browser::kHasThreads) checkpointer_ = std::make_unique<Checkpointer>(file_, db);
}

void SqliteStore::prepareStatements() {
    sqlite3* db = db_.get();
    select_ = sqlite::prepare(db, kSelect);
    upsert_ = sqlite::prepare(db, kUpsert);
    erase_ = sqlite::prepare(db, kDelete);
    eraseAll_ = sqlite::prepare(db, kDeleteAll);
    listKeys_ = sqlite::prepare(db, kListKeys);
    insertRaw_ = sqlite::prepare(db, "INSERT INTO entries(key, kind, value) VALUES(?1, ?2, ?3)");
}

bool SqliteStore::hasKey(const std::string& key) const { return read(key).has_value(); }

int SqliteStore::getInt(const std::string& key, int fallback) const {
    return valueOr(read(key), fallback);
}

float SqliteStore::getFloat(const std::string& key, float fallback) const {
    return valueOr(read(key), fallback);
}

std::string SqliteStore::getString(const std::string& key, const std::string& fallback) const {
    return valueOr(read(key), fallback);
}

void SqliteStore::setInt(const std::string& key, int value) { write(key, value); }

void SqliteStore::setFloat(const std::string& key, float value) { write(key, value); }

void SqliteStore::setString(const std::string& key, const std::string& value) {
    write(key, value);
}

void SqliteStore::deleteKey(const std::string& key) {
    std::lock_guard lock(mutex_);
    if (broken_) {
        unsaved_[key] = std::nullopt;
        return;
    }
    sqlite::bindText(erase_.get(), 1, key);
    settle(key, sqlite::runOnce(erase_.get()), std::nullopt);
}

void SqliteStore::deleteAll() {
    std::lock_guard lock(mutex_);
    const std::vector<std::string> present = listKeys();
    if (!broken_ && sqlite::runOnce(eraseAll_.get()) == SQLITE_DONE) {
        unsaved_.clear();
        if (!inTransaction()) {
            committed();
            return;
        }
        for (const std::string& key : present) pending_[key] = std::nullopt;
        return;
    }
    if (!broken_) reportFailure();
    if (inTransaction()) dropTransaction();
    for (const std::string& key : present) unsaved_[key] = std::nullopt;
}

std::vector<std::string> SqliteStore::keys() const {
    std::lock_guard lock(mutex_);
    return listKeys();
}

std::optional<StoredValue> SqliteStore::read(const std::string& key) const {
    std::lock_guard lock(mutex_);
    if (auto it = unsaved_.find(key); it != unsaved_.end()) return it->second;
    sqlite3_stmt* select = select_.get();
    sqlite::ResetOnExit reset(select);
    sqlite::bindText(select, 1, key);
    const int result = sqlite3_step(select);
    if (result == SQLITE_ROW) return rowValue(select);
    if (result != SQLITE_DONE) reportFailure();
    return std::nullopt;
}

void SqliteStore::write(const std::string& key, const StoredValue& value) {
    std::lock_guard lock(mutex_);
    if (broken_) {
        unsaved_.insert_or_assign(key, value);
        return;
    }
    keepAsideIfUnreadable(key, value);
    sqlite3_stmt* upsert = upsert_.get();
    sqlite::bindText(upsert, 1, key);
    sqlite3_bind_int(upsert, 2, static_cast<int>(value.index()));
    bindValue(upsert, 3, value);
    settle(key, sqlite::runOnce(upsert), value);
}

// An entry found in the file that this game cannot read, or of another kind than the one
// about to replace it, is copied under a ".unreadable" name first, so whatever another
// tool or version put there is kept and not silently overwritten by a default.
void SqliteStore::keepAsideIfUnreadable(const std::string& key, const StoredValue& value) {
    // What this session wrote it may replace; only what it found in the file is kept.
    if (!written_.insert(key).second) return;
    sqlite3_stmt* select = select_.get();
    sqlite::ResetOnExit reset(select);
    sqlite::bindText(select, 1, key);
    if (sqlite3_step(select) != SQLITE_ROW) return;
    const SavedRow stored = savedRow(select, key);
    const std::optional<StoredValue> readable = decodeRow(stored);
    if (readable && readable->index() == value.index()) return;
    sqlite3_reset(select);
    const std::string aside = asideKey(key);
    sqlite3_stmt* insert = insertRaw_.get();
    sqlite::bindText(insert, 1, aside);
    sqlite3_bind_int64(insert, 2, stored.kind);
    if (const auto* whole = std::get_if<std::int64_t>(&stored.value)) sqlite3_bind_int64(insert, 3, *whole);
    else if (const auto* real = std::get_if<double>(&stored.value)) sqlite3_bind_double(insert, 3, *real);
    else sqlite::bindText(insert, 3, std::get<std::string>(stored.value));
    const bool kept = sqlite::runOnce(insert) == SQLITE_DONE;
    log::errorLine("Save file " + file_.string() + ": the entry \"" + key + "\" holds " + describe(stored) +
                   ", which the game does not read there; " +
                   (kept ? "kept it as \"" + aside + "\"" : std::string("could not keep it aside")) + ".");
}

// key.unreadable, or key.unreadable-2, -3... when an earlier one is there.
std::string SqliteStore::asideKey(const std::string& key) const {
    std::string name = key + ".unreadable";
    sqlite3_stmt* select = select_.get();
    for (int n = 2;; ++n) {
        sqlite::ResetOnExit reset(select);
        sqlite::bindText(select, 1, name);
        if (sqlite3_step(select) != SQLITE_ROW) return name;
        name = key + ".unreadable-" + std::to_string(n);
    }
}

// After a write or delete: once the file has it, any session-only copy is stale. A file
// removed while open (its folder deleted) still takes writes, into nothing: that counts
// as a failure.
void SqliteStore::settle(const std::string& key, int stepResult,
                         std::optional<StoredValue> value) {
    if (stepResult == SQLITE_DONE && fileIdentity(file_) == identity_) {
        unsaved_.erase(key);
        if (inTransaction()) pending_.insert_or_assign(key, std::move(value));
        else committed();
        return;
    }
    reportFailure(stepResult == SQLITE_DONE ? "the save file was removed while the game ran" : "");
    if (inTransaction()) dropTransaction();
    unsaved_.insert_or_assign(key, std::move(value));
}

// A commit reached the file: copied to lasting storage in the browser (at once, or with the
// next batch), the WAL kept short.
void SqliteStore::committed(bool copyNow) {
    if (copyNow) browser::persistFilesNow();
    else browser::persistFiles();
    if (checkpointer_) checkpointer_->afterCommit();
}

// Each scope is a savepoint; releasing the outermost commits.
void SqliteStore::beginTransaction() {
    mutex_.lock();
    levels_.push_back({unsaved_, pending_, written_});
    if (broken_) return;
    const std::string begin = "SAVEPOINT level" + std::to_string(levels_.size());
    if (sqlite3_exec(db_.get(), begin.c_str(), nullptr, nullptr, nullptr) == SQLITE_OK) return;
    reportFailure();
    dropTransaction();
}

void SqliteStore::endTransaction(bool commit) {
    Level before = std::move(levels_.back());
    const std::string name = "level" + std::to_string(levels_.size());
    levels_.pop_back();
    if (!commit) {
        if (!broken_) {
            const std::string undo = "ROLLBACK TO " + name + "; RELEASE " + name;
            sqlite3_exec(db_.get(), undo.c_str(), nullptr, nullptr, nullptr);
        }
        // Once the file has dropped the transaction, what it held before this scope
        // lives in memory only.
        if (broken_) for (auto& [key, value] : before.pending) before.unsaved.insert_or_assign(key, value);
        unsaved_ = std::move(before.unsaved);
        pending_ = broken_ ? Changes() : std::move(before.pending);
        written_ = std::move(before.written);
    } else if (!broken_ && !levels_.empty()) {
        const std::string keep = "RELEASE " + name;
        sqlite3_exec(db_.get(), keep.c_str(), nullptr, nullptr, nullptr);
    } else if (!broken_) {
        commitTransaction();
    }
    if (levels_.empty()) {
        pending_.clear();
        broken_ = false;
    }
    mutex_.unlock();
}

void SqliteStore::commitTransaction() {
    const bool released = sqlite3_exec(db_.get(), "RELEASE level1", nullptr, nullptr, nullptr) == SQLITE_OK;
    if (released && fileIdentity(file_) == identity_) {
        // A transaction is a player's spend or reward: copied at once, not with the next batch.
        committed(true);
        return;
    }
    reportFailure(released ? "the save file was removed while the game ran" : "");
    if (!sqlite3_get_autocommit(db_.get())) sqlite3_exec(db_.get(), "ROLLBACK", nullptr, nullptr, nullptr);
    for (auto& [key, value] : pending_) unsaved_.insert_or_assign(key, std::move(value));
}

// A write of the open transaction failed: the file gets none of it (some failures make
// SQLite drop it by itself), and the session keeps all of it.
void SqliteStore::dropTransaction() {
    if (!sqlite3_get_autocommit(db_.get())) sqlite3_exec(db_.get(), "ROLLBACK", nullptr, nullptr, nullptr);
    for (auto& [key, value] : pending_) unsaved_.insert_or_assign(key, std::move(value));
    pending_.clear();
    broken_ = true;
}

std::vector<std::string> SqliteStore::listKeys() const {
    std::set<std::string> names;
    sqlite3_stmt* list = listKeys_.get();
    sqlite::ResetOnExit reset(list);
    int result;
    while ((result = sqlite3_step(list)) == SQLITE_ROW) names.insert(sqlite::textColumn(list, 0));
    if (result != SQLITE_DONE) reportFailure();
    for (const auto& [key, value] : unsaved_) {
        if (value) {
            names.insert(key);
        } else {
            names.erase(key);
        }
    }
    return {names.begin(), names.end()};
}

void SqliteStore::reportFailure(const std::string& reason) const {
    if (reportedFailure_) return;
    reportedFailure_ = true;
    const std::string why = reason.empty() ? sqlite3_errmsg(db_.get()) : reason;
    log::errorLine("Save file " + file_.string() + ": your progress is shown but cannot be saved (" + why + ").");
    setSaveNotice(why);
}

}  // namespace engine
