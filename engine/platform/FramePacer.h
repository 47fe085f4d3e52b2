#pragma once
// Keeps a window's frames to a target rate. The swap interval normally does it; where
// the swap returns at once (a virtual display, a remote desktop, a driver that ignores the
// interval) frames would come as fast as they can be drawn, so the pacer watches the
// time between frames and, when they come faster than the display refreshes, sleeps to
// the rate itself: a coarse sleep, then a short spin, so frame times stay even.
#include <array>
#include <chrono>
#include <cstddef>

namespace engine {

class FramePacer {
public:
    using Clock = std::chrono::steady_clock;

    // fps: the wanted rate, 0 for unlimited; refreshHz: the display's (0 when unknown: 60).
    FramePacer(double fps, double refreshHz);

    // At the start of each frame: notes how long the last one took and, when limiting,
    // waits until this frame is due. Returns the seconds it waited.
    double frameStart();

    // The same decision without the wait, for a given time between frame starts.
    // Returns whether the limiter is on afterwards.
    bool notice(double intervalSeconds);

    bool limiting() const { return limiting_; }
    double targetFps() const { return fps_; }

private:
    static constexpr std::size_t kWatched = 30;  // intervals the swap is judged on
    static constexpr std::size_t kFirstJudged = 8;  // after this many, so a fast swap is not let run long

    double waitUntilDue(Clock::time_point now);

    double fps_ = 0.0;
    double refreshHz_ = 60.0;
    bool limiting_ = false;
    std::array<double, kWatched> intervals_{};
    std::size_t seen_ = 0;
    Clock::time_point last_{};
    Clock::time_point due_{};
    bool started_ = false;
};

}  // namespace engine
