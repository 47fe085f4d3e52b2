#pragma once
// A look-ahead peak limiter for the stereo master output: no sample leaves it above the
// ceiling. The signal is delayed by kLookahead frames; the gain starts to fall that many
// frames before a peak, so the peak arrives already turned down with no sudden step, and
// after it the gain recovers smoothly over the release time.
//
// Per frame: the gain a frame needs (ceiling / its peak, at most 1) goes through a
// sliding minimum over the look-ahead window, then a moving average over the same window.
// Every value in that average is at most the need of the frame leaving the delay line, so
// the gain applied to it is too; the average makes the fall a smooth ramp.
#include <array>
#include <cstddef>
#include <cstdint>

namespace engine {

class Limiter {
public:
    static constexpr int kLookahead = 64;  // 1.3 ms at 48 kHz: the added latency

    explicit Limiter(float ceiling, float releaseSeconds = 0.15f, int sampleRate = 48000);

    // Limits interleaved stereo in place.
    void process(float* interleaved, int frames);
    float ceiling() const { return ceiling_; }
    // The gain the last frame was given: 1 when nothing was limited.
    float gain() const { return gain_; }

private:
    static constexpr std::size_t kWindow = kLookahead + 1;

    float neededGain(float left, float right) const;
    // The minimum of the last kWindow needs, given the newest.
    float slidingMinimum(float need);
    // The mean of the last kWindow minimums, given the newest.
    float movingAverage(float minimum);

    float ceiling_;
    float release_;  // share of the distance to the target gain recovered per frame
    float gain_ = 1.0f;
    std::uint64_t frame_ = 0;

    std::array<float, 2 * kLookahead> delay_{};  // interleaved, a ring of kLookahead frames

    struct Need {
        float gain;
        std::uint64_t frame;
    };
    std::array<Need, kWindow> minQueue_{};  // gains rising from head to tail
    std::size_t minHead_ = 0, minSize_ = 0;

    std::array<float, kWindow> minimums_{};
    double minimumSum_ = static_cast<double>(kWindow);
};

}  // namespace engine
