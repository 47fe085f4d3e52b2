#pragma once
// One worker thread that builds clips in the order they are handed over (in the browser,
// which has no threads, each is built as it is handed over), so a clip is
// synthesised before it is played and never on the game or device thread. Stopping
// (or destroying the builder) lets the clip in hand finish and drops the rest.
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

#include "engine/audio/AudioClip.h"

namespace engine {

class ClipBuilder {
public:
    ClipBuilder() = default;
    ~ClipBuilder() { stop(); }
    ClipBuilder(const ClipBuilder&) = delete;
    ClipBuilder& operator=(const ClipBuilder&) = delete;

    // Queues a clip; starts the worker when it is not running.
    void add(ClipPtr clip);
    // Blocks until every queued clip is built.
    void waitIdle();
    // Clips waiting for the worker, the one in hand not counted.
    size_t queued();
    void stop();

private:
    void work();

    std::mutex mutex_;
    std::condition_variable changed_;
    std::deque<ClipPtr> queue_;
    bool busy_ = false;
    bool stopping_ = false;
    std::thread worker_;
};

}  // namespace engine
