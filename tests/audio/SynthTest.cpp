/*
 * Checks the synthesiser by measuring its buffers: pitch by counting zero crossings, level by RMS,
 * and envelopes by reading single samples. Tones feed the filter tests, and small hand-made
 * instruments feed the sequencer tests, where renderLoop places notes by beat and tempo.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/audio/Synth.h"

namespace {

using namespace engine::synth;

// Counts one crossing per cycle. A buffer that starts on zero has no negative sample before it, so
// its first cycle may go uncounted; hence the tolerances in the tests.
int upwardZeroCrossings(const Buffer& b) {
    int n = 0;
    for (size_t i = 1; i < b.size(); ++i)
        if (b[i - 1] < 0.0f && b[i] >= 0.0f) ++n;
    return n;
}

float rms(const Buffer& b) {
    double sum = 0.0;
    for (float s : b) sum += static_cast<double>(s) * s;
    return static_cast<float>(std::sqrt(sum / static_cast<double>(b.size())));
}

TEST(Synth, OscillatorsRunAtTheirFrequency) {
    for (Wave wave : {Wave::Sine, Wave::Square, Wave::Saw, Wave::Triangle}) {
        const Buffer b = tone(wave, 440.0f, 1.0f);
        ASSERT_EQ(b.size(), static_cast<size_t>(kRate));
        EXPECT_NEAR(upwardZeroCrossings(b), 440, 1) << static_cast<int>(wave);
        EXPECT_NEAR(b[0], 0.0f, 0.05f) << "starts on zero, not on a step";
        EXPECT_LE(peak(b), 1.2f);
    }
}

TEST(Synth, GlideEndsAtItsTargetPitch) {
    const Buffer b = tone(Wave::Sine, 200.0f, 800.0f, 1.0f);
    // The counts fit a glide by equal ratios: after a tenth of a second it is at 200 * 4^0.1,
    // about 230 Hz, having run about 21 cycles.
    const Buffer firstTenth(b.begin(), b.begin() + kRate / 10), lastTenth(b.end() - kRate / 10, b.end());
    EXPECT_NEAR(upwardZeroCrossings(firstTenth), 21, 2);  // ~200-230 Hz
    EXPECT_NEAR(upwardZeroCrossings(lastTenth), 76, 3);   // ~700-800 Hz
}

TEST(Synth, FiltersPassTheirBand) {
    Buffer low = tone(Wave::Sine, 100.0f, 0.5f), high = tone(Wave::Sine, 8000.0f, 0.5f);
    // The filters change their buffer in place, so the copies are taken before any filter runs.
    Buffer lowCut = low, highCut = high;
    lowPass(highCut, 500.0f);
    highPass(lowCut, 2000.0f);
    lowPass(low, 500.0f);
    highPass(high, 2000.0f);
    // A full-scale sine has an RMS of about 0.707, so 0.6 allows a small loss in the passed band.
    EXPECT_GT(rms(low), 0.6f);
    EXPECT_GT(rms(high), 0.6f);
    EXPECT_LT(rms(highCut), 0.08f);
    EXPECT_LT(rms(lowCut), 0.08f);

    Buffer ring = tone(Wave::Sine, 1000.0f, 0.5f), off = tone(Wave::Sine, 3000.0f, 0.5f);
    bandPass(ring, 1000.0f, 8.0f);
    bandPass(off, 1000.0f, 8.0f);
    EXPECT_NEAR(rms(ring), std::sqrt(0.5f), 0.05f);
    EXPECT_LT(rms(off), 0.1f);
}

TEST(Synth, EnvelopesShapeTheLevel) {
    Buffer b(static_cast<size_t>(kRate), 1.0f);
    // Attack, decay, sustain level and release. Over one second the level peaks at 0.1 s, reaches
    // 0.5 at 0.2 s, holds until 0.8 s and falls to zero at the end.
    envelope(b, {0.1f, 0.1f, 0.5f, 0.2f});
    EXPECT_NEAR(b[kRate / 20], 0.5f, 0.01f);       // half way up the attack
    EXPECT_NEAR(b[kRate / 10], 1.0f, 0.01f);       // top
    EXPECT_NEAR(b[kRate / 2], 0.5f, 0.01f);        // sustain
    EXPECT_NEAR(b[kRate * 9 / 10], 0.25f, 0.01f);  // half way through the release
    Buffer d(static_cast<size_t>(kRate), 1.0f);
    decay(d, 0.25f);
    // The decay time is the time to fall to 1/e: after 0.25 s the level is about 0.368.
    EXPECT_NEAR(d[kRate / 4], std::exp(-1.0f), 1e-3f);
    fade(d, 0.01f, 0.01f);
    EXPECT_EQ(d.front(), 0.0f);
    EXPECT_EQ(d.back(), 0.0f);
}

TEST(Synth, LoopWrapsRingingNotesToTheStart) {
    // Ignores the length it is asked for and returns one second, so the note outlasts its single
    // beat of half a second.
    const Instrument longBlip = [](float, float, float velocity) { return Buffer(kRate, velocity); };
    // 120 bpm, 4 beats = 2 s; a 1 s note starting at 1.5 s rings 0.5 s into the start.
    const Buffer b = renderLoop({120.0f, 4, {Track{longBlip, {{3.0f, 1.0f, 60, 0.5f}}, 1.0f}}});
    ASSERT_EQ(b.size(), static_cast<size_t>(2 * kRate));
    EXPECT_FLOAT_EQ(b[0], 0.5f);
    EXPECT_FLOAT_EQ(b[kRate / 2 - 1], 0.5f);
    EXPECT_FLOAT_EQ(b[kRate / 2], 0.0f);
    EXPECT_FLOAT_EQ(b[3 * kRate / 2], 0.5f);
}

TEST(Synth, SequencerPlaysNotesAtTheirPitch) {
    const Instrument sine = [](float hz, float seconds, float) { return tone(Wave::Sine, hz, seconds); };
    // At 60 bpm a beat is one second, so each note fills half of the buffer. Note 69 is 440 Hz and
    // note 81, twelve semitones up, is 880 Hz.
    const Buffer b = renderLoop({60.0f, 2, {Track{sine, {{0.0f, 1.0f, 69}, {1.0f, 1.0f, 81}}, 1.0f}}});
    EXPECT_NEAR(upwardZeroCrossings(Buffer(b.begin(), b.begin() + kRate)), 440, 1);
    EXPECT_NEAR(upwardZeroCrossings(Buffer(b.begin() + kRate, b.end())), 880, 1);
}

}  // namespace
