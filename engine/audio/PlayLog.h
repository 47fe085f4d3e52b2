#pragma once
// What the game asked to play, whichever back end is in use, so tests and tools can see
// the sounds of a run. Main thread only. Keeps the most recent kCapacity events.
#include <cstdint>
#include <deque>
#include <string>
#include <string_view>

namespace engine {

struct PlayEvent {
    enum class Kind { Play, OneShot };
    std::string clip;
    std::string object;          // name of the source's object
    std::uint32_t sourceId = 0;  // AudioSource::id()
    Kind kind = Kind::Play;
    float time = 0.0f;  // game time
};

class PlayLog {
public:
    static constexpr size_t kCapacity = 4096;

    void record(PlayEvent event);
    const std::deque<PlayEvent>& events() const { return events_; }
    size_t count(std::string_view clip) const;
    const PlayEvent* last() const { return events_.empty() ? nullptr : &events_.back(); }
    void clear() { events_.clear(); }

private:
    std::deque<PlayEvent> events_;
};

}  // namespace engine
