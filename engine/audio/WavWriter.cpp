/*
 * Streams stereo float samples into a WAV file whose length is unknown until the end. Opening
 * writes a header with zero sizes, each write copies its block to a queue that a worker thread
 * empties to disk, and closing drains the queue, joins the worker and rewrites the header with the
 * real sizes. Without threads, blocks go to disk directly. The mutex guards the queue and the stop
 * flag; the stream and byte count belong to the worker until it is joined.
 */
#include "engine/audio/WavWriter.h"

#include <array>
#include <cerrno>
#include <cstring>
#include <limits>

#include "engine/core/Log.h"
#include "engine/platform/Browser.h"

namespace engine {
namespace {

constexpr std::uint32_t kHeaderBytes = 58;  // RIFF, fmt (18), fact, data headers
// Leaves room for the header, so that the RIFF size, which covers both, still fits in 32 bits.
constexpr std::uint64_t kMaxDataBytes = std::numeric_limits<std::uint32_t>::max() - kHeaderBytes;
constexpr std::uint16_t kFloatFormat = 3;
constexpr std::uint16_t kChannels = 2;

void put16(std::array<char, kHeaderBytes>& h, size_t at, std::uint16_t v) {
    h[at] = static_cast<char>(v & 0xff);
    h[at + 1] = static_cast<char>(v >> 8);
}

// WAV fields are little-endian whatever the host: 48000 is stored as 80 BB 00 00.
void put32(std::array<char, kHeaderBytes>& h, size_t at, std::uint32_t v) {
    for (size_t i = 0; i < 4; ++i) h[at + i] = static_cast<char>((v >> (8 * i)) & 0xff);
}

std::array<char, kHeaderBytes> header(int sampleRate, std::uint32_t dataBytes) {
    std::array<char, kHeaderBytes> h{};
    const auto rate = static_cast<std::uint32_t>(sampleRate);
    std::memcpy(h.data(), "RIFF", 4);
    // The RIFF size leaves out its own first 8 bytes: 50 plus the data.
    put32(h, 4, kHeaderBytes - 8 + dataBytes);
    std::memcpy(h.data() + 8, "WAVEfmt ", 8);
    put32(h, 16, 18);
    put16(h, 20, kFloatFormat);
    put16(h, 22, kChannels);
    put32(h, 24, rate);
    put32(h, 28, rate * kChannels * 4);
    put16(h, 32, kChannels * 4);
    put16(h, 34, 32);
    put16(h, 36, 0);  // no extension
    std::memcpy(h.data() + 38, "fact", 4);
    put32(h, 42, 4);
    // The fact chunk counts frames, not bytes: 800 data bytes are 100 frames.
    put32(h, 46, dataBytes / (kChannels * 4));
    std::memcpy(h.data() + 50, "data", 4);
    put32(h, 54, dataBytes);
    return h;
}

}  // namespace

bool WavWriter::open(const std::filesystem::path& file, int sampleRate, std::string& error) {
    path_ = file;
    out_.open(file, std::ios::binary | std::ios::trunc);
    const auto h = header(sampleRate, 0);
    if (out_.is_open()) out_.write(h.data(), h.size());
    if (!out_.is_open() || !out_) {
        error = "cannot write the sound to " + file.string() + ": " + std::strerror(errno);
        out_.close();
        return false;
    }
    // Reset before the worker starts, since it uses the byte count and full flag without the lock.
    sampleRate_ = sampleRate;
    dataBytes_ = 0;
    full_ = false;
    stopping_ = false;
    open_.store(true, std::memory_order_release);
    if (browser::kHasThreads) worker_ = std::thread([this] { work(); });
    return true;
}

void WavWriter::write(const float* interleaved, size_t frames) {
    if (frames == 0) return;
    // Copied, so the caller may reuse its buffer as soon as this returns.
    std::vector<float> block(interleaved, interleaved + 2 * frames);
    if (!browser::kHasThreads) {
        writeNow(block);
        return;
    }
    std::lock_guard lock(mutex_);
    queue_.push_back(std::move(block));
    changed_.notify_one();
}

void WavWriter::work() {
    std::unique_lock lock(mutex_);
    for (;;) {
        changed_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
        // The stop flag alone does not end the loop: blocks still queued are written first.
        if (queue_.empty()) return;  // stopping, with nothing left
        std::vector<float> block = std::move(queue_.front());
        queue_.pop_front();
        // Unlocked during the disk write, so a slow disk does not hold up write().
        lock.unlock();
        writeNow(block);
        lock.lock();
    }
}

void WavWriter::writeNow(const std::vector<float>& block) {
    const std::uint64_t bytes = block.size() * sizeof(float);
    // A block that does not fit is dropped whole, and the flag keeps the error to one log line.
    if (dataBytes_ + bytes > kMaxDataBytes) {
        if (!full_) log::error("the sound file " + path_.string() + " is full (4 GB): the rest is not written");
        full_ = true;
        return;
    }
    out_.write(reinterpret_cast<const char*>(block.data()), static_cast<std::streamsize>(bytes));
    dataBytes_ += bytes;
}

bool WavWriter::close(std::string& error) {
    if (!isOpen()) return true;
    open_.store(false, std::memory_order_release);
    if (worker_.joinable()) {
        {
            std::lock_guard lock(mutex_);
            // Set under the lock, so the worker cannot miss the wake-up between checking its
            // condition and going to sleep.
            stopping_ = true;
            changed_.notify_one();
        }
        worker_.join();
    }
    // Read only after the join, when the count is final; the size cap makes the narrowing
    // lossless.
    const auto h = header(sampleRate_, static_cast<std::uint32_t>(dataBytes_));
    out_.seekp(0);
    out_.write(h.data(), h.size());
    const bool written = static_cast<bool>(out_);
    out_.close();
    // The close flushes buffered data and can itself fail, so the stream is checked again after
    // it.
    if (!written || out_.fail()) {
        error = "cannot write the sound to " + path_.string();
        return false;
    }
    return true;
}

// Finishes a file left open; destroying a thread that is still joinable would terminate the
// program.
WavWriter::~WavWriter() {
    std::string ignored;
    close(ignored);
}

}  // namespace engine
