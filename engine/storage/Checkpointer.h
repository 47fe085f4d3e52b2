#pragma once

#include "engine/storage/Sqlite.h"

#include <condition_variable>
#include <filesystem>
#include <mutex>
#include <thread>

namespace engine {

// Copies a WAL file's committed pages back into its database from a background thread,
// so the writing connection does not stall on a checkpoint. Runs a PASSIVE checkpoint every
// second, or sooner once the writer's commits have grown the WAL; the writer then starts the
// WAL over, cut back to its journal_size_limit. Only when commits come faster than that (no
// pause between them) does the writer empty the WAL itself; the end empties it too, so the
// WAL stays under 100 KB and a small disk keeps room. The writer must have
// automatic checkpoints turned off; this takes over its WAL hook while alive.
class Checkpointer {
public:
    Checkpointer(const std::filesystem::path& file, sqlite3* writer);  // throws sqlite::Error
    ~Checkpointer();
    Checkpointer(const Checkpointer&) = delete;
    Checkpointer& operator=(const Checkpointer&) = delete;

    // The writer calls this after each commit, its statements reset.
    void afterCommit();

private:
    static int onCommit(void* self, sqlite3* db, const char* schema, int walPages);
    void nudge();
    void run();

    sqlite3* writer_;
    sqlite::Db db_;
    std::mutex mutex_;
    std::condition_variable wake_;
    bool nudged_ = false;
    bool stopping_ = false;
    bool walTooLong_ = false;  // the writer's thread only
    std::thread thread_;  // last, so it starts after and stops before the members it uses
};

}  // namespace engine
