#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

#include "engine/audio/Limiter.h"
#include "engine/audio/Loudness.h"

namespace {

using engine::Limiter;

std::vector<float> stereoSine(double hz, double amplitude, double seconds, double phase = 0.0) {
    const auto frames = static_cast<size_t>(seconds * 48000);
    std::vector<float> out(2 * frames);
    for (size_t f = 0; f < frames; ++f) {
        const auto s = static_cast<float>(amplitude * std::sin(2 * std::numbers::pi * hz * static_cast<double>(f) / 48000 + phase));
        out[2 * f] = out[2 * f + 1] = s;
    }
    return out;
}

float largest(const std::vector<float>& x) {
    float m = 0.0f;
    for (float s : x) m = std::max(m, std::abs(s));
    return m;
}

TEST(Limiter, QuietSignalPassesUnchangedOneLookaheadLate) {
    Limiter limiter(0.75f);
    std::vector<float> x = stereoSine(440, 0.5, 0.05);
    const std::vector<float> in = x;
    limiter.process(x.data(), static_cast<int>(x.size() / 2));
    for (size_t i = 2 * Limiter::kLookahead; i < x.size(); ++i)
        ASSERT_FLOAT_EQ(x[i], in[i - 2 * Limiter::kLookahead]) << "sample " << i;
    EXPECT_FLOAT_EQ(limiter.gain(), 1.0f);
}

// A burst four times over the ceiling: the gain falls to a quarter in a ramp over the
// look-ahead, never a step, and comes back after it.
TEST(Limiter, LoudBurstStaysUnderTheCeilingAndTheGainMovesSmoothly) {
    Limiter limiter(0.75f);
    std::vector<float> x = stereoSine(440, 0.3, 0.8);
    const std::vector<float> burst = stereoSine(2000, 3.0, 0.1);
    for (size_t i = 0; i < burst.size(); ++i) x[9600 + i] += burst[i];
    float previous = 1.0f, lowest = 1.0f, biggestFall = 0.0f;
    for (size_t f = 0; f < x.size() / 2; ++f) {
        limiter.process(x.data() + 2 * f, 1);
        biggestFall = std::max(biggestFall, previous - limiter.gain());
        lowest = std::min(lowest, limiter.gain());
        previous = limiter.gain();
    }
    EXPECT_LE(largest(x), 0.75f);
    EXPECT_LT(lowest, 0.3f);
    EXPECT_LT(biggestFall, 1.5f / Limiter::kLookahead) << "the gain fell in a step";
    EXPECT_GT(limiter.gain(), 0.9f) << "the gain recovers after the burst";
}

// Reference levels a broadcast meter gives: a 1 kHz tone at -23 dBFS on both channels
// reads -23 LUFS; a tone at a quarter of the rate sampled between its crests hides a
// peak 3 dB over its samples.
TEST(Loudness, MeterReadsReferenceTones) {
    const std::vector<float> tone = stereoSine(997, std::pow(10.0, -23.0 / 20), 10);
    EXPECT_NEAR(engine::audio::integratedLoudness(tone.data(), tone.size() / 2, 2), -23.0, 0.1);
    const std::vector<float> silence(2 * 48000, 0.0f);
    EXPECT_LE(engine::audio::integratedLoudness(silence.data(), 48000, 2), -70.0);

    const std::vector<float> hidden = stereoSine(12000, 1.0, 0.1, std::numbers::pi / 4);
    EXPECT_NEAR(largest(hidden), 0.7071f, 1e-3f);
    EXPECT_NEAR(engine::audio::truePeak(hidden.data(), hidden.size() / 2), 1.0f, 0.02f);
}

}  // namespace
