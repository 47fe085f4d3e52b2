/*
 * Takes an flock on the data directory without waiting and ties it to an open descriptor, which
 * the DataDirLock owns and closes. The caller's pointer is set only on Held, the message only on
 * the other outcomes.
 */
#include "engine/storage/DataDirLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace engine {

DataDirLock::Outcome DataDirLock::acquire(const std::filesystem::path& dir, std::unique_ptr<DataDirLock>& lock,
                                          std::string& message) {
    // The directory itself is locked: that works in a read-only one too, and leaves no file.
    const int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) {
        message = "cannot lock the data directory " + dir.string() + ": " + std::strerror(errno);
        return Outcome::Unavailable;
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        // Saved first, since close may overwrite errno.
        const int error = errno;
        ::close(fd);
        // LOCK_NB makes flock fail with this instead of waiting for the holder.
        if (error == EWOULDBLOCK) {
            message = "another copy of the game is running on the data directory " + dir.string() +
                      ": close it first, or give this one a data directory of its own with --data-dir DIR";
            return Outcome::Busy;
        }
        message = "cannot lock the data directory " + dir.string() + ": " + std::strerror(error);
        return Outcome::Unavailable;
    }
    lock.reset(new DataDirLock(fd));
    return Outcome::Held;
}

// Closing the descriptor releases the lock; the system does the same if the process dies.
DataDirLock::~DataDirLock() { ::close(fd_); }

}  // namespace engine
