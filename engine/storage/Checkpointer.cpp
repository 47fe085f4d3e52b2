#include "engine/storage/Checkpointer.h"

#include <chrono>

namespace engine {
namespace {

constexpr auto kPeriod = std::chrono::seconds(1);
constexpr int kNudgePages = 16;  // 64 KB of WAL: checkpoint now rather than at the next second
// 96 KB: the background checkpoints are not keeping up (commits without a pause, as in a
// fast-forwarded run), so the writer empties the WAL itself, which a small disk needs.
constexpr int kForcePages = 24;
constexpr int kForceTries = 50;  // 1 ms apart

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
    auto* checkpointer = static_cast<Checkpointer*>(self);
    if (walPages >= kForcePages) checkpointer->walTooLong_ = true;
    else if (walPages >= kNudgePages) checkpointer->nudge();
    return SQLITE_OK;
}

// Not from the hook: the committing statement still holds its read lock there. A
// background checkpoint holds the checkpoint lock for a few milliseconds, in which a
// writer without pause adds hundreds of pages: the writer waits it out instead.
void Checkpointer::afterCommit() {
    if (!walTooLong_) return;
    walTooLong_ = false;
    for (int tries = 0; tries < kForceTries; ++tries) {
        int frames = 0;
        const int result = sqlite3_wal_checkpoint_v2(writer_, nullptr, SQLITE_CHECKPOINT_TRUNCATE, &frames, nullptr);
        if (result != SQLITE_BUSY || frames >= 0) return;  // done, failed, or ran as far as it could
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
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
        nudged_ = false;
        lock.unlock();
        // A checkpoint that is busy or fails only leaves the WAL longer; the next round retries.
        // PASSIVE never takes the write lock: a writer waits only once it let the WAL grow long.
        sqlite3_wal_checkpoint_v2(db_.get(), nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
    }
}

}  // namespace engine
