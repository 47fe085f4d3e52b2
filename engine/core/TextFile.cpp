/*
 * Reads a file in chunks of up to 64 KB and checks each one against both caps before appending it,
 * so the text never outgrows maxBytes. Sizes are counted from the bytes read, not asked of the
 * file system, so a stream meets the same caps. A refusal fills error and returns nullopt,
 * dropping what was read.
 */
#include "engine/core/TextFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstring>

namespace engine {
namespace {

class Fd {
public:
    explicit Fd(int fd) : fd_(fd) {}
    ~Fd() {
        if (fd_ >= 0) ::close(fd_);
    }
    Fd(const Fd&) = delete;
    Fd& operator=(const Fd&) = delete;
    int get() const { return fd_; }

private:
    int fd_;
};

// Where the text read so far stands: its line number and the bytes of that line.
struct LineCount {
    std::size_t line = 1;
    // Carried over between chunks, so a line split across two reads is still measured whole.
    std::size_t length = 0;

    // False as soon as a line of the chunk grows past the cap.
    bool add(std::string_view chunk, std::size_t maxLine) {
        for (char c : chunk) {
            if (c == '\n') {
                ++line;
                length = 0;
            } else if (++length > maxLine) {
                return false;
            }
        }
        return true;
    }
};

}  // namespace

std::string sizeText(std::size_t bytes) {
    // Only exact multiples take the larger unit: 65536 gives "64 KB", but 1536 stays "1536 bytes".
    if (bytes >= (std::size_t{1} << 20) && bytes % (std::size_t{1} << 20) == 0) return std::to_string(bytes >> 20) + " MB";
    if (bytes >= 1024 && bytes % 1024 == 0) return std::to_string(bytes >> 10) + " KB";
    return std::to_string(bytes) + " bytes";
}

std::optional<std::string> readLimitedText(const std::filesystem::path& file, const TextLimits& limits,
                                           std::string& error) {
    const Fd fd(::open(file.c_str(), O_RDONLY | O_CLOEXEC));
    if (fd.get() < 0) {
        error = std::strerror(errno);
        return std::nullopt;
    }
    struct stat info {};
    // Opening a folder read-only succeeds, so it is caught here, before read() fails on it.
    if (::fstat(fd.get(), &info) == 0 && S_ISDIR(info.st_mode)) {
        error = "it is a folder, not a file";
        return std::nullopt;
    }
    std::string text;
    std::array<char, 64 * 1024> chunk{};
    LineCount count;
    while (true) {
        const ssize_t got = ::read(fd.get(), chunk.data(), chunk.size());
        // A signal may interrupt read() before any byte arrives; that is no failure, so read
        // again.
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) {
            error = std::strerror(errno);
            return std::nullopt;
        }
        if (got == 0) return text;
        const std::string_view piece(chunk.data(), static_cast<std::size_t>(got));
        if (text.size() + piece.size() > limits.maxBytes) {
            error = "it is longer than " + sizeText(limits.maxBytes) + ", the most a script may hold";
            return std::nullopt;
        }
        // add() stops inside the offending line, so count.line is the number to report.
        if (!count.add(piece, limits.maxLine)) {
            error = "line " + std::to_string(count.line) + " is longer than " + sizeText(limits.maxLine) +
                    ", the most a script line may hold";
            return std::nullopt;
        }
        text.append(piece);
    }
}

}  // namespace engine
