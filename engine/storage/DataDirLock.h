#pragma once
// One data directory, one game: an exclusive lock on the directory, held while the game
// runs. Two games on one save would each read, add to and write back the same counts, and
// lose each other's coins.
#include <filesystem>
#include <memory>
#include <string>

namespace engine {

class DataDirLock {
public:
    enum class Outcome { Held, Busy, Unavailable };

    // Held: this process has the lock until the object goes. Busy: another process holds
    // it (the game must not use the directory). Unavailable: the directory cannot be
    // opened, so nothing can be saved in it anyway. The message tells which and why.
    static Outcome acquire(const std::filesystem::path& dir, std::unique_ptr<DataDirLock>& lock,
                           std::string& message);

    ~DataDirLock();
    DataDirLock(const DataDirLock&) = delete;
    DataDirLock& operator=(const DataDirLock&) = delete;

private:
    explicit DataDirLock(int fd) : fd_(fd) {}
    int fd_;
};

}  // namespace engine
