#include <gtest/gtest.h>

#include <vector>

#include "engine/audio/Mixer.h"

namespace {

using engine::ClipPtr;
using engine::Mixer;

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
    const auto out = renderLeft(mixer, 120);
    for (size_t f = 0; f < out.size(); ++f) {
        const float expected = (f < 100 ? 0.1f : 0.0f) + (f < 50 ? b->samples()[f] : 0.0f);
        ASSERT_NEAR(out[f], expected, 1e-6f) << "frame " << f;
    }
    EXPECT_EQ(mixer.voiceCount(), 0u);
}

TEST(Mixer, AVoiceOfAClipNotYetBuiltWaitsAndPlaysFromItsStart) {
    Mixer mixer;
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

// Held while the app is away: silence, and the voice goes on from where it was held.
TEST(Mixer, AHeldMixerIsSilentAndKeepsItsVoicesWhereTheyWere) {
    Mixer mixer;
    const ClipPtr clip = ramp(100, 0.005f);
    mixer.playOneShot(1, clip, 1.0f);
    renderLeft(mixer, 10);
    mixer.setHeld(true);
    for (float s : renderLeft(mixer, 200)) ASSERT_EQ(s, 0.0f);
    EXPECT_EQ(mixer.voiceCount(), 1u);
    mixer.setHeld(false);
    const auto out = renderLeft(mixer, 5);
    for (size_t f = 0; f < out.size(); ++f) ASSERT_FLOAT_EQ(out[f], clip->samples()[10 + f]) << "frame " << f;
}

TEST(Mixer, LoopWrapsSeamlesslyAcrossRenders) {
    Mixer mixer;
    const ClipPtr clip = ramp(100, 0.005f);
    mixer.configure(1, {1.0f, 1.0f, true});
    mixer.play(1, clip);
    std::vector<float> out;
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
    EXPECT_FLOAT_EQ(renderLeft(mixer, 1)[0], 0.8f * 0.5f * 0.5f * (1.0f + 0.25f));

    mixer.configure(1, {1.0f, 1.0f, true});  // applies to voices already playing
    EXPECT_FLOAT_EQ(renderLeft(mixer, 1)[0], 0.8f * 0.5f * 1.25f);

    mixer.setMasterVolume(0.0f);
    for (float s : renderLeft(mixer, 20)) ASSERT_EQ(s, 0.0f);
    EXPECT_EQ(mixer.voiceCount(), 1u) << "muted voices keep running; only the one-shot ended";
}

TEST(Mixer, StopEndsOneSourceOnly) {
    Mixer mixer;
    mixer.configure(1, {1.0f, 1.0f, true});
    mixer.configure(2, {1.0f, 1.0f, true});
    mixer.play(1, constant(10, 0.1f));
    mixer.playOneShot(1, constant(10, 0.1f), 1.0f);
    mixer.play(2, constant(10, 0.2f));
    mixer.stop(1);
    EXPECT_FALSE(mixer.isPlaying(1));
    EXPECT_TRUE(mixer.isPlaying(2));
    EXPECT_FLOAT_EQ(renderLeft(mixer, 1)[0], 0.2f);
}

TEST(Mixer, PlayReplacesTheMainVoiceButNotOneShots) {
    Mixer mixer;
    mixer.playOneShot(1, constant(10, 0.1f), 1.0f);
    mixer.play(1, constant(10, 0.2f));
    mixer.play(1, constant(10, 0.3f));
    EXPECT_EQ(mixer.voiceCount(), 2u);
    EXPECT_FLOAT_EQ(renderLeft(mixer, 1)[0], 0.4f);
}

TEST(Mixer, OutputIsClampedToFullScale) {
    Mixer mixer;
    for (int i = 0; i < 3; ++i) mixer.playOneShot(1, constant(4, 0.5f), 1.0f);
    mixer.playOneShot(2, constant(4, -0.9f), 1.0f);
    mixer.playOneShot(2, constant(4, -0.9f), 1.0f);
    const auto out = renderLeft(mixer, 1);
    EXPECT_FLOAT_EQ(out[0], -0.3f);  // clamping only the sum, not each voice
    Mixer loud;
    for (int i = 0; i < 3; ++i) loud.playOneShot(1, constant(4, 0.5f), 1.0f);
    EXPECT_FLOAT_EQ(renderLeft(loud, 1)[0], 1.0f);
}

TEST(Mixer, TooManyVoicesDropTheOldestOneShot) {
    Mixer mixer;
    mixer.configure(1, {1.0f, 1.0f, true});
    mixer.play(1, constant(10, 0.0f));
    const ClipPtr first = constant(10, 0.5f), later = constant(10, 0.001f);
    mixer.playOneShot(2, first, 1.0f);
    for (size_t i = 0; i < Mixer::kMaxVoices; ++i) mixer.playOneShot(2, later, 1.0f);
    EXPECT_EQ(mixer.voiceCount(), Mixer::kMaxVoices);
    EXPECT_TRUE(mixer.isPlaying(1)) << "the main voice is kept";
    EXPECT_NEAR(renderLeft(mixer, 1)[0], 0.001f * (Mixer::kMaxVoices - 1), 1e-5f) << "the first one-shot was dropped";
}

}  // namespace
