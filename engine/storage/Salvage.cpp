#include "engine/storage/Salvage.h"

#include <climits>
#include <set>

#include "engine/storage/Sqlite.h"

namespace engine {
namespace {

constexpr const char* kCreateTable =
    "CREATE TABLE entries(key TEXT PRIMARY KEY NOT NULL,"
    " kind INTEGER NOT NULL, value ANY NOT NULL) STRICT";

// Every rowid a scan reaches before it meets a page that does not read; true when the
// scan went to the end. Scanning the table both ways gets the rows on either side of a
// damaged page; scanning the key index both ways finds the rows of the damaged pages too,
// to be read one by one or counted lost.
bool collectRowids(sqlite3* db, const char* sql, std::set<std::int64_t>& rowids) {
    sqlite3_stmt* raw = nullptr;
    if (sqlite3_prepare_v2(db, sql, -1, &raw, nullptr) != SQLITE_OK) return false;
    sqlite::Stmt stmt(raw);
    int result;
    while ((result = sqlite3_step(raw)) == SQLITE_ROW) rowids.insert(sqlite3_column_int64(raw, 0));
    return result == SQLITE_DONE;
}

std::variant<std::int64_t, double, std::string> columnValue(sqlite3_stmt* stmt, int column) {
    switch (sqlite3_column_type(stmt, column)) {
        case SQLITE_INTEGER: return sqlite3_column_int64(stmt, column);
        case SQLITE_FLOAT: return sqlite3_column_double(stmt, column);
        default: return sqlite::textColumn(stmt, column);
    }
}

// False when the row does not read, or holds no key or no kind.
bool readRow(sqlite3_stmt* select, std::int64_t rowid, SavedRow& row) {
    sqlite::ResetOnExit reset(select);
    sqlite3_bind_int64(select, 1, rowid);
    if (sqlite3_step(select) != SQLITE_ROW) return false;
    if (sqlite3_column_type(select, 0) != SQLITE_TEXT || sqlite3_column_type(select, 1) != SQLITE_INTEGER ||
        sqlite3_column_type(select, 2) == SQLITE_NULL)
        return false;
    row.key = sqlite::textColumn(select, 0);
    row.kind = sqlite3_column_int64(select, 1);
    row.value = columnValue(select, 2);
    return true;
}

// A table without rowids (not this game's layout) is read in one scan, as far as it goes.
void scanWithoutRowids(sqlite3* db, SalvagedRows& out) {
    sqlite3_stmt* raw = nullptr;
    if (sqlite3_prepare_v2(db, "SELECT key, kind, value FROM entries", -1, &raw, nullptr) != SQLITE_OK) return;
    sqlite::Stmt stmt(raw);
    while (sqlite3_step(raw) == SQLITE_ROW) {
        if (sqlite3_column_type(raw, 0) != SQLITE_TEXT || sqlite3_column_type(raw, 1) != SQLITE_INTEGER ||
            sqlite3_column_type(raw, 2) == SQLITE_NULL) {
            ++out.lost;
            continue;
        }
        out.rows.push_back({sqlite::textColumn(raw, 0), sqlite3_column_int64(raw, 1), columnValue(raw, 2)});
    }
}

void readAll(sqlite3* db, SalvagedRows& out) {
    sqlite3_stmt* raw = nullptr;
    if (sqlite3_prepare_v2(db, "SELECT key, kind, value FROM entries WHERE rowid = ?1", -1, &raw, nullptr) !=
        SQLITE_OK) {
        scanWithoutRowids(db, out);
        return;
    }
    sqlite::Stmt select(raw);
    std::set<std::int64_t> inTable, rowids;
    const bool wholeTable = collectRowids(db, "SELECT rowid FROM entries NOT INDEXED ORDER BY rowid", inTable);
    collectRowids(db, "SELECT rowid FROM entries NOT INDEXED ORDER BY rowid DESC", inTable);
    rowids = inTable;
    collectRowids(db, "SELECT rowid FROM entries ORDER BY key", rowids);
    collectRowids(db, "SELECT rowid FROM entries ORDER BY key DESC", rowids);
    std::set<std::string> keys;
    for (std::int64_t rowid : rowids) {
        SavedRow row;
        if (readRow(select.get(), rowid, row) && keys.insert(row.key).second) {
            out.rows.push_back(std::move(row));
        } else if (!wholeTable || inTable.count(rowid)) {
            ++out.lost;
        }
        // Else only the index named the rowid, and the table read whole: the index is wrong.
    }
}

// The path as a URI's path: the characters a URI gives a meaning to are escaped.
std::string uriPath(const std::string& path) {
    std::string out;
    for (char c : path) {
        if (c == '%' || c == '?' || c == '#') {
            static const char* hex = "0123456789ABCDEF";
            out += '%';
            out += hex[(static_cast<unsigned char>(c) >> 4) & 15];
            out += hex[static_cast<unsigned char>(c) & 15];
        } else {
            out += c;
        }
    }
    return out;
}

sqlite3* openReadOnly(const std::filesystem::path& file, const char* mode) {
    std::error_code ignored;  // a relative path opens as it is
    const std::filesystem::path full = std::filesystem::absolute(file, ignored);
    const std::string uri = "file:" + uriPath((full.empty() ? file : full).string()) + "?" + mode;
    sqlite3* db = nullptr;
    const int code = sqlite3_open_v2(uri.c_str(), &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr);
    if (code == SQLITE_OK && sqlite3_exec(db, "SELECT count(*) FROM sqlite_schema", nullptr, nullptr, nullptr) == SQLITE_OK)
        return db;
    sqlite3_close_v2(db);
    return nullptr;
}

// Passes the full check and has an entries table, read with the WAL there is.
bool soundWithItsWal(sqlite3* db) {
    sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    auto first = [db](const char* sql) {
        sqlite3_stmt* raw = nullptr;
        std::string text;
        if (sqlite3_prepare_v2(db, sql, -1, &raw, nullptr) != SQLITE_OK) return text;
        sqlite::Stmt stmt(raw);
        if (sqlite3_step(raw) == SQLITE_ROW) text = sqlite::textColumn(raw, 0);
        return text;
    };
    return first("PRAGMA integrity_check") == "ok" &&
           first("SELECT count(*) FROM sqlite_schema WHERE name = 'entries' COLLATE NOCASE") == "1";
}

}  // namespace

SalvagedRows salvageRows(const std::filesystem::path& file) {
    SalvagedRows out;
    // A read-only directory cannot take the WAL's shared-memory file; immutable reads the
    // main file alone then. So it does when the WAL makes the file fail its check (a WAL
    // of another database): the main file's own rows are the player's.
    sqlite3* raw = openReadOnly(file, "mode=ro");
    if (raw && !soundWithItsWal(raw)) {
        if (sqlite3* alone = openReadOnly(file, "immutable=1")) {
            sqlite3_close_v2(raw);
            raw = alone;
        }
    }
    if (!raw) raw = openReadOnly(file, "immutable=1");
    if (!raw) return out;
    sqlite::Db db(raw);
    // A damaged file must be left exactly as found.
    sqlite3_db_config(raw, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    out.opened = true;
    readAll(raw, out);
    return out;
}

std::optional<StoredValue> decodeRow(const SavedRow& row) {
    const auto* whole = std::get_if<std::int64_t>(&row.value);
    const auto* real = std::get_if<double>(&row.value);
    const auto* text = std::get_if<std::string>(&row.value);
    if (row.kind == 0 && whole && *whole >= INT_MIN && *whole <= INT_MAX) return StoredValue(static_cast<int>(*whole));
    // Other tools may write a whole-number float as an integer.
    if (row.kind == 1 && (real || whole)) return StoredValue(static_cast<float>(real ? *real : static_cast<double>(*whole)));
    if (row.kind == 2 && text) return StoredValue(*text);
    return std::nullopt;
}

void writeFreshFile(const std::filesystem::path& file, const std::vector<SavedRow>& rows, std::size_t& notStored) {
    sqlite::Db db = sqlite::open(file, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX);
    sqlite::exec(db.get(), "PRAGMA journal_mode=WAL");
    sqlite::exec(db.get(), "BEGIN");
    sqlite::exec(db.get(), kCreateTable);
    sqlite::Stmt insert = sqlite::prepare(db.get(), "INSERT OR IGNORE INTO entries(key, kind, value) VALUES(?1, ?2, ?3)");
    for (const SavedRow& row : rows) {
        sqlite::bindText(insert.get(), 1, row.key);
        sqlite3_bind_int64(insert.get(), 2, row.kind);
        if (const auto* whole = std::get_if<std::int64_t>(&row.value)) {
            sqlite3_bind_int64(insert.get(), 3, *whole);
        } else if (const auto* real = std::get_if<double>(&row.value)) {
            sqlite3_bind_double(insert.get(), 3, *real);
        } else {
            sqlite::bindText(insert.get(), 3, std::get<std::string>(row.value));
        }
        if (sqlite::runOnce(insert.get()) != SQLITE_DONE || sqlite3_changes(db.get()) == 0) ++notStored;
    }
    sqlite::exec(db.get(), "COMMIT");
}

}  // namespace engine
