#pragma once

#include "engine/storage/Checkpointer.h"
#include "engine/storage/KeyValueStore.h"
#include "engine/storage/Sqlite.h"
#include "engine/storage/StoredValue.h"

#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <stdexcept>
#include <sys/types.h>

namespace engine {

// Why a save file could not be opened. A damaged file should be moved aside and replaced;
// an unavailable one (no permission, locked, bad path) must be left alone.
class StoreOpenError : public std::runtime_error {
public:
    enum class Cause { Damaged, Unavailable };
    StoreOpenError(Cause cause, const std::string& reason)
        : std::runtime_error(reason), cause_(cause) {}
    Cause cause() const { return cause_; }

private:
    Cause cause_;
};

// The save file: one SQLite database with a single `entries` table, in WAL mode. Every
// write is committed before it returns; checkpoints run on a background thread (inline in
// the browser, which has none, where each commit is also copied to lasting storage). A write
// the file refuses (disk full, locked) is reported once on stderr and kept in memory, so
// the session still sees it. Safe to use from several threads.
class SqliteStore final : public KeyValueStore {
public:
    // Opens or creates the file and checks it is intact; throws StoreOpenError.
    explicit SqliteStore(const std::filesystem::path& file);

    bool hasKey(const std::string& key) const override;
    int getInt(const std::string& key, int fallback = 0) const override;
    float getFloat(const std::string& key, float fallback = 0.0f) const override;
    std::string getString(const std::string& key, const std::string& fallback = "") const override;
    void setInt(const std::string& key, int value) override;
    void setFloat(const std::string& key, float value) override;
    void setString(const std::string& key, const std::string& value) override;
    void deleteKey(const std::string& key) override;
    void deleteAll() override;
    std::vector<std::string> keys() const override;
    void beginTransaction() override;
    void endTransaction(bool commit) override;

    // What opening changed in the file (an older table layout migrated); empty when nothing.
    const std::string& openNote() const { return note_; }

private:
    void open();
    void prepareStatements();
    std::optional<StoredValue> read(const std::string& key) const;
    void write(const std::string& key, const StoredValue& value);
    void keepAsideIfUnreadable(const std::string& key, const StoredValue& value);
    std::string asideKey(const std::string& key) const;
    void settle(const std::string& key, int stepResult, std::optional<StoredValue> value);
    std::vector<std::string> listKeys() const;
    void reportFailure(const std::string& reason = "") const;
    bool inTransaction() const { return !levels_.empty(); }
    void dropTransaction();
    void commitTransaction();

    using Changes = std::map<std::string, std::optional<StoredValue>>;  // an empty value: deleted
    // What the session state was at an open transaction's begin, to go back to.
    struct Level {
        Changes unsaved, pending;
        std::set<std::string> written;
    };

    std::filesystem::path file_;
    mutable std::recursive_mutex mutex_;  // held from a transaction's begin to its end
    // Declared before the statements and the checkpointer, so it closes after them.
    sqlite::Db db_;
    sqlite::Stmt select_, upsert_, erase_, eraseAll_, listKeys_, insertRaw_;
    std::pair<dev_t, ino_t> identity_{};  // of the file opened, to notice it being removed
    std::string note_;
    std::set<std::string> written_;  // keys this session has written
    // Changes the file refused, kept for this session; an empty value marks a deletion.
    Changes unsaved_;
    std::vector<Level> levels_;  // one per open transaction, outermost first
    Changes pending_;            // written into the open transaction, not yet committed
    // The file dropped the open transaction (or never began it): its writes, and the
    // rest of it, stay in memory only, so none reach the file on their own.
    bool broken_ = false;
    mutable bool reportedFailure_ = false;
    std::unique_ptr<Checkpointer> checkpointer_;
};

}  // namespace engine
