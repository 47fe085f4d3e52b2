/*
 * Drives a `Mixer` directly, with no device or world: voices are started by source number,
 * `render` is called by hand, and the samples are compared with values worked out from the clips.
 * Most clips are constants or ramps, so a level shows which voices sound and a ramp's value shows
 * the playback position. `render` moves the voices on, which makes the order of renders and calls
 * part of each test.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/audio/Mixer.h"

namespace {

using engine::ClipPtr;
using engine::Mixer;

// Sample i holds step * (i + 1), so even the first one differs from silence and each value names
// its position: ramp(100, 0.005f) runs from 0.005 to 0.5.
ClipPtr ramp(size_t frames, float step, const char* name = "ramp") {
    std::vector<float> s(frames);
    for (size_t i = 0; i < frames; ++i) s[i] = step * static_cast<float>(i + 1);
    return engine::makeClip(name, std::move(s));
}

ClipPtr constant(size_t frames, float value) { return engine::makeClip("constant", std::vector<float>(frames, value)); }

// Renders `frames` and returns the left channel, checking right matches it.
std::vector<float> renderLeft(Mixer& mixer, int frames) {
    std::vector<float> stereo(2 * static_cast<size_t>(frames));
    mixer.render(stereo.data(), frames);
    std::vector<float> left(static_cast<size_t>(frames));
    for (size_t f = 0; f < left.size(); ++f) {
        EXPECT_EQ(stereo[2 * f], stereo[2 * f + 1]) << "frame " << f;
        left[f] = stereo[2 * f];
    }
    return left;
}

TEST(Mixer, OverlappingOneShotsSum) {
    Mixer mixer;
    const ClipPtr a = constant(100, 0.1f), b = ramp(50, 0.001f);
    mixer.playOneShot(1, a, 1.0f);
    mixer.playOneShot(1, b, 1.0f);
    // 120 frames outlast both clips. Frame 49 gives 0.1 + 0.05 = 0.15, frame 50 only 0.1, and from
    // frame 100 on there is silence.
    const auto out = renderLeft(mixer, 120);
    for (size_t f = 0; f < out.size(); ++f) {
        const float expected = (f < 100 ? 0.1f : 0.0f) + (f < 50 ? b->samples()[f] : 0.0f);
        ASSERT_NEAR(out[f], expected, 1e-6f) << "frame " << f;
    }
    EXPECT_EQ(mixer.voiceCount(), 0u);
}

TEST(Mixer, AVoiceOfAClipNotYetBuiltWaitsAndPlaysFromItsStart) {
    Mixer mixer;
    // Made from a recipe, the clip has no samples until `build` runs. The four silent frames
    // rendered before that must not move the voice on, or the later output would lack the clip's
    // beginning.
    const ClipPtr clip = engine::makeClip("late", engine::AudioClip::Recipe([] { return std::vector<float>(8, 0.25f); }));
    mixer.playOneShot(1, clip, 1.0f);
    for (float s : renderLeft(mixer, 4)) ASSERT_EQ(s, 0.0f);
    EXPECT_FALSE(clip->ready()) << "the mixer never builds a clip";
    EXPECT_EQ(mixer.voiceCount(), 1u) << "the voice waits";

    clip->build();
    const auto out = renderLeft(mixer, 10);
    for (size_t f = 0; f < out.size(); ++f) ASSERT_FLOAT_EQ(out[f], f < 8 ? 0.25f : 0.0f) << "frame " << f;
    EXPECT_EQ(mixer.voiceCount(), 0u);
}

TEST(Mixer, LoopWrapsSeamlesslyAcrossRenders) {
    Mixer mixer;
    const ClipPtr clip = ramp(100, 0.005f);
    mixer.configure(1, {1.0f, 1.0f, true});
    mixer.play(1, clip);
    std::vector<float> out;
    // The renders end at frames 37, 137 and 250, so the seams at 100 and 200 each fall inside one
    // render, and the voice has to carry its position from call to call.
    for (int chunk : {37, 100, 113}) {  // chunk edges fall on and off the loop point
        const auto part = renderLeft(mixer, chunk);
        out.insert(out.end(), part.begin(), part.end());
    }
    for (size_t f = 0; f < out.size(); ++f) ASSERT_FLOAT_EQ(out[f], clip->samples()[f % 100]) << "frame " << f;
    EXPECT_TRUE(mixer.isPlaying(1));
}

TEST(Mixer, LoopReadsAcrossTheSeamAtFractionalPitch) {
    Mixer mixer;
    const ClipPtr clip = engine::makeClip("two", {0.2f, 0.4f});
    // At half speed the positions are 0, 0.5, 1, 1.5 and then 0 again. Position 1.5 lies past the
    // last sample, so it blends 0.4 with the first sample, 0.2.
    mixer.configure(1, {1.0f, 0.5f, true});
    mixer.play(1, clip);
    const auto out = renderLeft(mixer, 6);
    const std::vector<float> expected = {0.2f, 0.3f, 0.4f, 0.3f, 0.2f, 0.3f};  // 0.3 between last and first
    for (size_t f = 0; f < out.size(); ++f) EXPECT_FLOAT_EQ(out[f], expected[f]) << "frame " << f;
}

TEST(Mixer, PitchChangesPlaybackRate) {
    struct Case {
        float pitch;
        int framesUntilEnd;
    };
    for (const Case c : {Case{2.0f, 50}, Case{0.5f, 200}, Case{1.0f, 100}}) {
        Mixer mixer;
        const ClipPtr clip = ramp(100, 0.001f);
        mixer.configure(1, {1.0f, c.pitch, false});
        mixer.play(1, clip);
        const auto out = renderLeft(mixer, 250);
        for (int f = 0; f < 250; ++f) {
            // Linear interpolation of the ramp, and silence once the clip has run out.
            const float pos = static_cast<float>(f) * c.pitch;
            // At pitch 2, frame 10 reads position 20, which is 0.021. Past the last sample, at 99,
            // the value slides to zero: at pitch 0.5, frame 199 reads position 99.5 and gives
            // 0.05.
            const float expected = pos < 99.0f ? 0.001f * (pos + 1.0f) : (pos < 100.0f ? 0.1f * (100.0f - pos) : 0.0f);
            ASSERT_NEAR(out[static_cast<size_t>(f)], expected, 1e-5f) << "pitch " << c.pitch << " frame " << f;
        }
        EXPECT_FALSE(mixer.isPlaying(1)) << c.pitch;
        EXPECT_EQ(mixer.voiceCount(), 0u);
    }
}

TEST(Mixer, VolumesMultiplyAndMuteSilences) {
    Mixer mixer;
    mixer.configure(1, {0.5f, 1.0f, true});
    mixer.play(1, constant(10, 0.8f));
    mixer.playOneShot(1, constant(10, 0.8f), 0.25f);
    mixer.setMasterVolume(0.5f);
    // The source's volume and the master volume scale both voices, the one-shot's own 0.25 only
    // itself: 0.8 * 0.5 * 0.5 = 0.2 from the main voice plus 0.05 makes 0.25.
    EXPECT_FLOAT_EQ(renderLeft(mixer, 1)[0], 0.8f * 0.5f * 0.5f * (1.0f + 0.25f));

    mixer.configure(1, {1.0f, 1.0f, true});  // applies to voices already playing
    EXPECT_FLOAT_EQ(renderLeft(mixer, 1)[0], 0.8f * 0.5f * 1.25f);

    mixer.setMasterVolume(0.0f);
    for (float s : renderLeft(mixer, 20)) ASSERT_EQ(s, 0.0f);
    // Two of the one-shot's ten frames were rendered before the mute, and the 20 muted frames run
    // it out; the looping voice has no end.
    EXPECT_EQ(mixer.voiceCount(), 1u) << "muted voices keep running; only the one-shot ended";
}

TEST(Mixer, StopFadesOneSourceOutWithoutAJump) {
    Mixer mixer;
    mixer.configure(1, {1.0f, 1.0f, true});
    mixer.configure(2, {1.0f, 1.0f, true});
    mixer.play(1, constant(10, 0.5f));
    mixer.playOneShot(1, constant(1000, 0.25f), 1.0f);
    mixer.play(2, constant(10, 0.2f));
    mixer.stop(1);
    EXPECT_FALSE(mixer.isPlaying(1));
    EXPECT_TRUE(mixer.isPlaying(2));
    EXPECT_EQ(mixer.voiceCount(), 1u) << "fading voices do not count as sounding";
    const auto out = renderLeft(mixer, Mixer::kFadeFrames + 10);
    // The level before the stop: 0.2 from source 2, and 0.5 + 0.25 from the two voices of source
    // 1.
    float previous = 0.2f + 0.75f;
    for (size_t f = 0; f < out.size(); ++f) {
        // Source 1's 0.75 may fall by no more than an even share per frame, so a sudden cut would
        // fail here.
        ASSERT_LE(std::abs(out[f] - previous), 0.75f / Mixer::kFadeFrames + 1e-5f) << "frame " << f;
        previous = out[f];
    }
    EXPECT_FLOAT_EQ(out.back(), 0.2f) << "source 1 has faded out, source 2 plays on";
}

TEST(Mixer, PlayFadesTheOldMainVoiceButKeepsOneShots) {
    Mixer mixer;
    mixer.playOneShot(1, constant(1000, 0.1f), 1.0f);
    mixer.play(1, constant(1000, 0.2f));
    mixer.play(1, constant(1000, 0.3f));
    // The one-shot and the new main voice; the replaced one is already fading and is not counted.
    EXPECT_EQ(mixer.voiceCount(), 2u);
    EXPECT_TRUE(mixer.isPlaying(1));
    EXPECT_NEAR(renderLeft(mixer, 1)[0], 0.1f + 0.2f + 0.3f, 1e-3f) << "the replaced voice starts its fade";
    EXPECT_FLOAT_EQ(renderLeft(mixer, Mixer::kFadeFrames + 1).back(), 0.4f);
}

// The sum is left as it is: the master output's limiter keeps it under full scale.
TEST(Mixer, SumsWithoutClamping) {
    Mixer mixer;
    for (int i = 0; i < 3; ++i) mixer.playOneShot(1, constant(4, 0.5f), 1.0f);
    EXPECT_FLOAT_EQ(renderLeft(mixer, 1)[0], 1.5f);
}

// Coins at magnet speed: the fifth copy of a clip steals the oldest, which fades out.
TEST(Mixer, CopiesOfOneClipAreCapped) {
    Mixer mixer;
    const ClipPtr coin = constant(48000, 0.1f), other = constant(48000, 0.01f);
    mixer.playOneShot(2, other, 1.0f);
    for (int i = 0; i < 10; ++i) mixer.playOneShot(1, coin, 1.0f);
    // The extra one is `other`, a different clip on another source, which the cap on `coin` leaves
    // alone.
    EXPECT_EQ(mixer.voiceCount(), Mixer::kCopiesPerClip + 1);
    const auto out = renderLeft(mixer, Mixer::kFadeFrames + 1);
    EXPECT_NEAR(out.back(), 0.01f + 0.1f * Mixer::kCopiesPerClip, 1e-5f);
    // All ten coins still sound in the first frame, 1.01 in total, although the stolen ones are no
    // longer counted.
    EXPECT_NEAR(out.front(), 0.01f + 0.1f * 10, 1e-5f) << "stolen copies fade out from full, no jump";
}

TEST(Mixer, TooManyVoicesDropTheOldestOneShot) {
    Mixer mixer;
    mixer.configure(1, {1.0f, 1.0f, true});
    mixer.play(1, constant(10, 0.0f));
    mixer.playOneShot(2, constant(10, 0.5f), 1.0f);
    // Each a clip of its own, so the cap on copies of one clip does not come into it.
    for (size_t i = 0; i < Mixer::kMaxVoices; ++i) mixer.playOneShot(2, constant(10, 0.001f), 1.0f);
    EXPECT_EQ(mixer.voiceCount(), Mixer::kMaxVoices);
    EXPECT_TRUE(mixer.isPlaying(1)) << "the main voice is kept";
    // The main voice adds nothing, which leaves kMaxVoices - 1 quiet voices. A dropped voice is
    // cut at once: a fade would still let the 0.5 be heard in this frame.
    EXPECT_NEAR(renderLeft(mixer, 1)[0], 0.001f * (Mixer::kMaxVoices - 1), 1e-5f) << "the first one-shot was dropped";
}

}  // namespace
