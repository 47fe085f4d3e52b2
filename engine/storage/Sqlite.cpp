/*
 * Wraps SQLite calls so that handles are owned from the moment they exist and failed codes become
 * Error exceptions. Callers open a database, prepare statements on it, then bind, step and read
 * columns. runOnce is the exception: it hands the step's code back for the caller to judge.
 */
#include "engine/storage/Sqlite.h"

#include <system_error>

namespace engine::sqlite {
namespace {

// SQLite's own text for "can't open" and I/O errors is vague; the OS reason says why.
Error failure(sqlite3* db, int code) {
    if (!db) return Error(code, sqlite3_errstr(code));
    std::string reason = sqlite3_errmsg(db);
    // Extended codes keep the primary one in the low byte: SQLITE_IOERR_READ is 266, and 266 &
    // 0xff gives 10, SQLITE_IOERR.
    const int primary = code & 0xff;
    const int osError = sqlite3_system_errno(db);
    if ((primary == SQLITE_CANTOPEN || primary == SQLITE_IOERR) && osError != 0) {
        reason += " (" + std::error_code(osError, std::system_category()).message() + ")";
    }
    return Error(code, reason);
}

}  // namespace

Db open(const std::filesystem::path& file, int flags) {
    sqlite3* raw = nullptr;
    const int code = sqlite3_open_v2(file.c_str(), &raw, flags, nullptr);
    // Owned before the check, because a failed open usually still yields a handle that needs
    // closing.
    Db db(raw);
    if (code != SQLITE_OK) throw failure(raw, code);
    return db;
}

Stmt prepare(sqlite3* db, const char* sql) {
    sqlite3_stmt* raw = nullptr;
    const int code = sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, &raw, nullptr);
    Stmt stmt(raw);
    if (code != SQLITE_OK) throw failure(db, code);
    return stmt;
}

void exec(sqlite3* db, const char* sql) {
    const int code = sqlite3_exec(db, sql, nullptr, nullptr, nullptr);
    if (code != SQLITE_OK) throw failure(db, code);
}

bool nextRow(sqlite3_stmt* stmt) {
    const int code = sqlite3_step(stmt);
    if (code == SQLITE_ROW) return true;
    if (code == SQLITE_DONE) return false;
    throw failure(sqlite3_db_handle(stmt), code);
}

int runOnce(sqlite3_stmt* stmt) {
    const int code = sqlite3_step(stmt);
    // Reset repeats the step's error, so its result is dropped.
    sqlite3_reset(stmt);
    return code;
}

void bindText(sqlite3_stmt* stmt, int index, const std::string& text) {
    sqlite3_bind_text64(stmt, index, text.data(), text.size(), SQLITE_STATIC, SQLITE_UTF8);
}

std::string textColumn(sqlite3_stmt* stmt, int column) {
    // Text is fetched before its size, since conversion to UTF-8 can change the byte count.
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, column));
    const int size = sqlite3_column_bytes(stmt, column);
    return text ? std::string(text, static_cast<std::size_t>(size)) : std::string();
}

}  // namespace engine::sqlite
