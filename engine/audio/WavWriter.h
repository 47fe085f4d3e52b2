#pragma once
// Writes interleaved stereo floats to a 32-bit float WAV file, on a thread of its own
// (inline in the browser, which has none), so neither the game nor the audio device waits
// for the disk. The header's sizes are filled in when the file is closed.
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace engine {

class WavWriter {
public:
    // Opens the file and writes a header; on failure returns false with a message naming it.
    bool open(const std::filesystem::path& file, int sampleRate, std::string& error);
    // Any thread. Samples past the format's 4 GB limit are dropped, with one message.
    void write(const float* interleaved, size_t frames);
    // Writes what waits, completes the header and closes; false when a write failed.
    bool close(std::string& error);
    bool isOpen() const { return open_.load(std::memory_order_acquire); }
    ~WavWriter();

private:
    void work();
    void writeNow(const std::vector<float>& block);

    std::filesystem::path path_;
    std::ofstream out_;
    std::atomic<bool> open_{false};
    int sampleRate_ = 48000;
    std::uint64_t dataBytes_ = 0;
    bool full_ = false;

    std::mutex mutex_;
    std::condition_variable changed_;
    std::deque<std::vector<float>> queue_;
    bool stopping_ = false;
    std::thread worker_;
};

}  // namespace engine
