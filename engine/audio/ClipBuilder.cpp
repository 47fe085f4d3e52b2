#include "engine/audio/ClipBuilder.h"

#include "engine/platform/Browser.h"

namespace engine {

void ClipBuilder::add(ClipPtr clip) {
    if (!clip || clip->ready()) return;
    // Without threads (the browser) the clip is built here and now: clips are handed over
    // when the device opens, at start-up, so still before any frame needs them.
    if (!browser::kHasThreads) {
        clip->build();
        return;
    }
    std::lock_guard lock(mutex_);
    queue_.push_back(std::move(clip));
    if (!worker_.joinable()) {
        stopping_ = false;
        worker_ = std::thread([this] { work(); });
    }
    changed_.notify_all();
}

void ClipBuilder::waitIdle() {
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [this] { return queue_.empty() && !busy_; });
}

size_t ClipBuilder::queued() {
    std::lock_guard lock(mutex_);
    return queue_.size();
}

void ClipBuilder::stop() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
        queue_.clear();
        changed_.notify_all();
    }
    if (worker_.joinable()) worker_.join();
}

void ClipBuilder::work() {
    std::unique_lock lock(mutex_);
    for (;;) {
        changed_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
        if (stopping_) return;
        const ClipPtr clip = std::move(queue_.front());
        queue_.pop_front();
        busy_ = true;
        lock.unlock();
        clip->build();
        lock.lock();
        busy_ = false;
        changed_.notify_all();
    }
}

}  // namespace engine
