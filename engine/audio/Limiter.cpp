#include "engine/audio/Limiter.h"

#include <algorithm>
#include <cmath>

namespace engine {

Limiter::Limiter(float ceiling, float releaseSeconds, int sampleRate)
    : ceiling_(ceiling), release_(1.0f - std::exp(-1.0f / (releaseSeconds * static_cast<float>(sampleRate)))) {
    minimums_.fill(1.0f);
}

float Limiter::neededGain(float left, float right) const {
    const float peak = std::max(std::fabs(left), std::fabs(right));
    return peak > ceiling_ ? ceiling_ / peak : 1.0f;
}

float Limiter::slidingMinimum(float need) {
    auto at = [this](size_t i) -> Need& { return minQueue_[(minHead_ + i) % kWindow]; };
    // Needs that have left the window, then those no smaller than the newest, go.
    if (minSize_ > 0 && at(0).frame + kWindow <= frame_) {
        minHead_ = (minHead_ + 1) % kWindow;
        --minSize_;
    }
    while (minSize_ > 0 && at(minSize_ - 1).gain >= need) --minSize_;
    at(minSize_++) = {need, frame_};
    return at(0).gain;
}

float Limiter::movingAverage(float minimum) {
    float& slot = minimums_[frame_ % kWindow];
    minimumSum_ += static_cast<double>(minimum) - static_cast<double>(slot);
    slot = minimum;
    return static_cast<float>(minimumSum_ / static_cast<double>(kWindow));
}

void Limiter::process(float* interleaved, int frames) {
    for (int f = 0; f < frames; ++f) {
        float* io = interleaved + 2 * static_cast<size_t>(f);
        const float target = movingAverage(slidingMinimum(neededGain(io[0], io[1])));
        // Falls at once to the (already smooth) target, recovers at the release rate.
        gain_ = target < gain_ ? target : gain_ + (target - gain_) * release_;
        float* delayed = delay_.data() + 2 * (frame_ % kLookahead);
        const float left = delayed[0], right = delayed[1];
        delayed[0] = io[0];
        delayed[1] = io[1];
        // Rounding in the running mean must never let a frame past the ceiling.
        io[0] = std::clamp(left * gain_, -ceiling_, ceiling_);
        io[1] = std::clamp(right * gain_, -ceiling_, ceiling_);
        ++frame_;
    }
}

}  // namespace engine
