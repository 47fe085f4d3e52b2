/*
 * Two separate measurements that share no state beyond their constants. Loudness runs as a chain:
 * the samples are filtered and squared per frame, a running sum turns those powers into
 * overlapping block means, and the blocks are averaged twice, the second gate depending on the
 * first result. The peak search walks the samples and interpolates three points after each one
 * that is loud enough to matter.
 */
#include "engine/audio/Loudness.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

namespace engine::audio {
namespace {

// One biquad, direct form I.
struct Biquad {
    double b0, b1, b2, a1, a2;
    double x1 = 0, x2 = 0, y1 = 0, y2 = 0;

    double step(double x) {
        const double y = b0 * x + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2;
        x2 = x1;
        x1 = x;
        y2 = y1;
        y1 = y;
        return y;
    }
};

// The two K-weighting stages at 48 kHz.
Biquad headShelf() { return {1.53512485958697, -2.69169618940638, 1.19839281085285, -1.69065929318241, 0.73248077421585}; }
Biquad lowCut() { return {1.0, -2.0, 1.0, -1.99004745483398, 0.99007225036621}; }

constexpr size_t kBlock = 19200;  // 400 ms
constexpr size_t kStep = 4800;    // 100 ms
constexpr double kAbsoluteGate = -70.0;

// The floor keeps the logarithm finite: zero power reads as -200.691 rather than minus infinity.
double toLufs(double power) { return -0.691 + 10.0 * std::log10(std::max(power, 1e-20)); }

// The K-weighted square of each frame, summed over the channels.
std::vector<double> weightedPower(const float* samples, size_t frames, int channels) {
    std::vector<double> power(frames, 0.0);
    for (int c = 0; c < channels; ++c) {
        // Fresh filters for each channel, since a biquad carries its past inputs and outputs from
        // one frame to the next.
        Biquad shelf = headShelf(), cut = lowCut();
        for (size_t f = 0; f < frames; ++f) {
            const double y = cut.step(shelf.step(samples[f * static_cast<size_t>(channels) + static_cast<size_t>(c)]));
            power[f] += y * y;
        }
    }
    return power;
}

// Keeps a running sum, adding the newest frame and dropping the one 19200 back, so the cost does
// not grow with the overlap. The first block closes at frame index 19199, the next at 23999; 48000
// frames give 7 blocks, fewer than 19200 give none.
std::vector<double> blockPowers(const std::vector<double>& power) {
    std::vector<double> blocks;
    double sum = 0.0;
    for (size_t f = 0; f < power.size(); ++f) {
        sum += power[f];
        if (f >= kBlock) sum -= power[f - kBlock];
        if (f + 1 >= kBlock && (f + 1 - kBlock) % kStep == 0) blocks.push_back(sum / static_cast<double>(kBlock));
    }
    return blocks;
}

double gatedMean(const std::vector<double>& blocks, double gateLufs) {
    double sum = 0.0;
    size_t n = 0;
    for (double p : blocks)
        if (toLufs(p) > gateLufs) {
            sum += p;
            ++n;
        }
    return n ? sum / static_cast<double>(n) : 0.0;
}

// Windowed-sinc interpolation at `fraction` of the way from sample i to i + 1.
float between(const float* interleaved, size_t frames, size_t i, int channel, double fraction) {
    constexpr int kTaps = 12;
    double sum = 0.0;
    for (int k = -kTaps + 1; k <= kTaps; ++k) {
        // Signed, because the taps reach before sample 0; those outside the buffer count as
        // silence. The fraction must lie strictly between 0 and 1, or a tap lands on x = 0 and the
        // sinc divides zero by zero.
        const auto at = static_cast<std::ptrdiff_t>(i) + k;
        if (at < 0 || at >= static_cast<std::ptrdiff_t>(frames)) continue;
        const double x = static_cast<double>(k) - fraction;
        const double sinc = std::sin(std::numbers::pi * x) / (std::numbers::pi * x);
        const double window = 0.5 + 0.5 * std::cos(std::numbers::pi * x / kTaps);
        sum += interleaved[2 * static_cast<size_t>(at) + static_cast<size_t>(channel)] * sinc * window;
    }
    return static_cast<float>(sum);
}

}  // namespace

double integratedLoudness(const float* samples, size_t frames, int channels) {
    const std::vector<double> blocks = blockPowers(weightedPower(samples, frames, channels));
    const double ungated = gatedMean(blocks, kAbsoluteGate);
    // Zero means that no block passed the first gate, or that the input was too short to hold one.
    if (ungated <= 0.0) return kAbsoluteGate;
    // An ungated -20 LUFS sets the second gate to -30; an ungated -65 would set -75, so the
    // absolute gate holds it at -70.
    return toLufs(gatedMean(blocks, std::max(toLufs(ungated) - 10.0, kAbsoluteGate)));
}

float truePeak(const float* interleaved, size_t frames) {
    float peak = 0.0f;
    for (size_t i = 0; i < frames; ++i)
        for (int c = 0; c < 2; ++c) {
            const float here = std::fabs(interleaved[2 * i + static_cast<size_t>(c)]);
            peak = std::max(peak, here);
            // Between samples a band-limited signal overshoots them by a few decibels at
            // most: only the neighbourhood of loud samples needs the interpolation.
            const float next = i + 1 < frames ? std::fabs(interleaved[2 * (i + 1) + static_cast<size_t>(c)]) : 0.0f;
            // With a peak of 0.8 so far, a pair with both samples under 0.4 is skipped.
            if (std::max(here, next) < 0.5f * peak) continue;
            for (double fraction : {0.25, 0.5, 0.75})
                peak = std::max(peak, std::fabs(between(interleaved, frames, i, c, fraction)));
        }
    return peak;
}

}  // namespace engine::audio
