/*
 * Checks the built-in clips as data: each listed clip is fetched by name and its samples are
 * measured for loudness, peak and clicks at the ends. Further tests bound the music lengths and
 * cover the lookup itself, both for a repeated name and for an unknown one.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/audio/Clips.h"
#include "engine/core/Log.h"

namespace {

namespace clips = engine::clips;

// Sums in double so that long clips do not lose small squares. An empty clip would divide zero by
// zero, so the caller asserts the size first.
float rms(const std::vector<float>& x) {
    double sum = 0.0;
    for (float s : x) sum += static_cast<double>(s) * s;
    return static_cast<float>(std::sqrt(sum / static_cast<double>(x.size())));
}

// Loudest sample in the first or last `count` samples.
float edge(const std::vector<float>& x, size_t count, bool atEnd) {
    // `count` must not exceed the clip's size, or the unsigned index from the end would wrap
    // around.
    float m = 0.0f;
    for (size_t i = 0; i < count; ++i) m = std::max(m, std::abs(x[atEnd ? x.size() - 1 - i : i]));
    return m;
}

TEST(Clips, EveryClipIsAudibleAndClickFree) {
    for (const clips::Info& info : clips::all()) {
        SCOPED_TRACE(std::string(info.name));
        const engine::ClipPtr clip = clips::get(info.name);
        ASSERT_TRUE(clip);
        EXPECT_EQ(clip->name(), info.name);
        const auto& x = clip->samples();
        ASSERT_GT(x.size(), 1000u);
        EXPECT_GT(rms(x), 0.02f);
        EXPECT_LE(*std::max_element(x.begin(), x.end(), [](float a, float b) { return std::abs(a) < std::abs(b); }),
                  1.0f);
        if (info.loop) {
            // The seam is no bigger a step than ordinary neighbouring samples.
            EXPECT_LT(std::abs(x.back() - x.front()), 0.01f);
        } else {
            // A one-shot starts from and returns to silence, so both ends must be near zero; a
            // loop may be loud there as long as the ends meet.
            EXPECT_LT(std::abs(x.front()), 1e-3f);
            EXPECT_LT(std::abs(x.back()), 1e-3f);
            // One 4000th of a second: at a rate of 48000 this would be 12 samples.
            const size_t quarterMs = engine::AudioClip::kSampleRate / 4000;
            EXPECT_LT(edge(x, quarterMs, false), 0.05f);
            EXPECT_LT(edge(x, quarterMs, true), 0.05f);
        }
    }
}

TEST(Clips, MusicLoopsHaveTheirLengths) {
    const float mainMusic = clips::get(clips::kMusicMain)->seconds();
    EXPECT_GE(mainMusic, 16.0f);
    EXPECT_LE(mainMusic, 30.0f);
    EXPECT_GE(clips::get(clips::kMusicGameOver)->seconds(), 16.0f);
}

TEST(Clips, AreCachedAndUnknownNamesAreNull) {
    EXPECT_EQ(clips::get(clips::kJump), clips::get(clips::kJump));
    engine::log::Capture captured;
    EXPECT_EQ(clips::get("no_such_clip"), nullptr);
    EXPECT_NE(captured.text().find("no_such_clip"), std::string::npos);
}

}  // namespace
