#pragma once

#include "engine/storage/Sqlite.h"

#include <condition_variable>
#include <filesystem>
#include <mutex>
#include <thread>

namespace engine {

// Copies a WAL file's committed pages back into its database from a background thread,
// so the writing connection never stalls on a checkpoint. Runs a PASSIVE checkpoint every
// second; once the writer's commits have grown the WAL, at once a TRUNCATE one, which
// empties the WAL file too (and again at the end), so a small disk never fills up. The writer must have
// automatic checkpoints turned off; this takes over its WAL hook while alive.
class Checkpointer {
public:
    Checkpointer(const std::filesystem::path& file, sqlite3* writer);  // throws sqlite::Error
    ~Checkpointer();
    Checkpointer(const Checkpointer&) = delete;
    Checkpointer& operator=(const Checkpointer&) = delete;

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
    std::thread thread_;  // last, so it starts after and stops before the members it uses
};

}  // namespace engine
