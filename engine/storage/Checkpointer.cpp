#include "engine/storage/Checkpointer.h"

#include <chrono>

namespace engine {
namespace {

constexpr auto kPeriod = std::chrono::seconds(1);
// A burst of commits this long (64 KB) gets a checkpoint that also empties the WAL file.
constexpr int kNudgePages = 16;

}  // namespace

Checkpointer::Checkpointer(const std::filesystem::path& file, sqlite3* writer)
    : writer_(writer), db_(sqlite::open(file, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX)) {
    // A connection attaches to the WAL only once it has read the database; until then its
    // checkpoints silently do nothing.
    sqlite::exec(db_.get(), "SELECT count(*) FROM sqlite_schema");
    sqlite3_wal_hook(writer_, &Checkpointer::onCommit, this);
    thread_ = std::thread([this] { run(); });
}

Checkpointer::~Checkpointer() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_one();
    thread_.join();
    sqlite3_wal_hook(writer_, nullptr, nullptr);
    sqlite3_wal_checkpoint_v2(db_.get(), nullptr, SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr);
}

int Checkpointer::onCommit(void* self, sqlite3*, const char*, int walPages) {
    if (walPages >= kNudgePages) static_cast<Checkpointer*>(self)->nudge();
    return SQLITE_OK;
}

void Checkpointer::nudge() {
    {
        std::lock_guard lock(mutex_);
        nudged_ = true;
    }
    wake_.notify_one();
}

void Checkpointer::run() {
    while (true) {
        std::unique_lock lock(mutex_);
        wake_.wait_for(lock, kPeriod, [this] { return nudged_ || stopping_; });
        if (stopping_) return;
        const int mode = nudged_ ? SQLITE_CHECKPOINT_TRUNCATE : SQLITE_CHECKPOINT_PASSIVE;
        nudged_ = false;
        lock.unlock();
        // A checkpoint that is busy or fails only leaves the WAL longer: the next commit
        // nudges again while it stays long.
        sqlite3_wal_checkpoint_v2(db_.get(), nullptr, mode, nullptr, nullptr);
    }
}

}  // namespace engine
