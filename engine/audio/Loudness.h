#pragma once
// Loudness as a broadcast meter reads it: K-weighted (a high shelf for the head, a high
// pass below 100 Hz), in 400 ms blocks every 100 ms, gated at -70 LUFS and then 10 LU
// under the mean, in LUFS. Used to bring every music loop to one loudness, and by tests
// to check the mix. Works at 48 kHz only, the mixer's rate.
#include <cstddef>
#include <vector>

namespace engine::audio {

// Integrated loudness of `channels` interleaved channels (1 or 2); -70 or lower for
// silence.
double integratedLoudness(const float* samples, size_t frames, int channels);
inline double integratedLoudness(const std::vector<float>& mono) {
    return integratedLoudness(mono.data(), mono.size(), 1);
}

// The highest peak between and on samples of interleaved stereo, found 4x oversampled
// (as a true-peak meter does), as a linear level.
float truePeak(const float* interleaved, size_t frames);

}  // namespace engine::audio
