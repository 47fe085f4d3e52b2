#include "engine/platform/FramePacer.h"

#include <algorithm>
#include <thread>

#ifdef __linux__
#include <sys/prctl.h>
#endif

namespace engine {
namespace {

// The last stretch of a wait is spun: a sleep can overshoot by the timer slack and a wake-up.
constexpr auto kSpin = std::chrono::microseconds(150);

// A sleep ends up to the thread's timer slack late (50 us unless asked), on top of the
// wake-up; the least slack keeps the spin short, and so the CPU a paced frame costs.
// The slack belongs to the thread, so each waiting thread asks once.
void tightenTimerSlack() {
#ifdef __linux__
    thread_local bool tightened = false;
    if (!tightened) prctl(PR_SET_TIMERSLACK, 1UL);
    tightened = true;
#endif
}

// Frames this much faster than the refresh mean the swap did not wait.
constexpr double kFastShare = 0.85;

}  // namespace

FramePacer::FramePacer(double fps, double refreshHz) : fps_(fps), refreshHz_(refreshHz > 0.0 ? refreshHz : 60.0) {
    // Below the display's rate only the pacer can hold the frames back.
    limiting_ = fps_ > 0.0 && fps_ < refreshHz_ * kFastShare;
}

bool FramePacer::notice(double intervalSeconds) {
    if (limiting_ || fps_ <= 0.0) return limiting_;
    intervals_[seen_ % kWatched] = intervalSeconds;
    ++seen_;
    if (seen_ < kFirstJudged) return false;
    // The median, so a stall or two among the frames does not hide a swap that never waits.
    const std::size_t count = std::min(seen_, kWatched);
    std::array<double, kWatched> sorted = intervals_;
    std::nth_element(sorted.begin(), sorted.begin() + count / 2, sorted.begin() + count);
    const double median = sorted[count / 2];
    limiting_ = median < kFastShare / std::min(fps_, refreshHz_);
    return limiting_;
}

double FramePacer::frameStart() {
    const Clock::time_point now = Clock::now();
    if (!started_) {
        started_ = true;
        last_ = due_ = now;
        return 0.0;
    }
    const bool wasLimiting = limiting_;
    notice(std::chrono::duration<double>(now - last_).count());
    if (limiting_ && !wasLimiting) due_ = now;
    const double waited = limiting_ ? waitUntilDue(now) : 0.0;
    last_ = Clock::now();
    return waited;
}

double FramePacer::waitUntilDue(Clock::time_point now) {
    const auto period = std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / fps_));
    due_ += period;
    // A frame that ran long starts the count again rather than rushing to catch up.
    if (now > due_ + period) due_ = now;
    if (now >= due_) return 0.0;
    tightenTimerSlack();
    if (due_ - now > kSpin) std::this_thread::sleep_for(due_ - now - kSpin);
    while (Clock::now() < due_) {
    }
    return std::chrono::duration<double>(Clock::now() - now).count();
}

}  // namespace engine
