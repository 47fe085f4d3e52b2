#pragma once

#include <sqlite3.h>

#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>

// Thin RAII helpers over the SQLite C API, shared by the save store and its checkpointer.
namespace engine::sqlite {

struct CloseDb {
    void operator()(sqlite3* db) const { sqlite3_close_v2(db); }
};
struct FinalizeStmt {
    void operator()(sqlite3_stmt* stmt) const { sqlite3_finalize(stmt); }
};
using Db = std::unique_ptr<sqlite3, CloseDb>;
using Stmt = std::unique_ptr<sqlite3_stmt, FinalizeStmt>;

// A failed SQLite call: its result code and a readable reason.
class Error : public std::runtime_error {
public:
    Error(int code, const std::string& reason) : std::runtime_error(reason), code_(code) {}
    int code() const { return code_; }

private:
    int code_;
};

// Resets a statement when leaving scope, so it holds no read lock between calls.
class ResetOnExit {
public:
    explicit ResetOnExit(sqlite3_stmt* stmt) : stmt_(stmt) {}
    ~ResetOnExit() { sqlite3_reset(stmt_); }
    ResetOnExit(const ResetOnExit&) = delete;
    ResetOnExit& operator=(const ResetOnExit&) = delete;

private:
    sqlite3_stmt* stmt_;
};

// These throw Error on failure.
Db open(const std::filesystem::path& file, int flags);
Stmt prepare(sqlite3* db, const char* sql);
void exec(sqlite3* db, const char* sql);
bool nextRow(sqlite3_stmt* stmt);  // true on a row, false when done

// Steps a statement that returns no rows and resets it; returns the step's result code.
int runOnce(sqlite3_stmt* stmt);

// The text is bound without a copy: it must outlive the statement's next step.
void bindText(sqlite3_stmt* stmt, int index, const std::string& text);
std::string textColumn(sqlite3_stmt* stmt, int column);

}  // namespace engine::sqlite
