/*
 * Keeps the latest plays in a bounded queue, dropping the oldest once kCapacity is reached, so
 * count covers only those still held.
 */
#include "engine/audio/PlayLog.h"

#include <algorithm>

namespace engine {

void PlayLog::record(PlayEvent event) {
    if (events_.size() == kCapacity) events_.pop_front();
    events_.push_back(std::move(event));
}

size_t PlayLog::count(std::string_view clip) const {
    return static_cast<size_t>(
        std::count_if(events_.begin(), events_.end(), [&](const PlayEvent& e) { return e.clip == clip; }));
}

}  // namespace engine
