// The automatic render scale: down when frames miss, up when there is room, never more
// than once a second, and back when a drop did not pay.
#include "engine/render/RenderScale.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using engine::RenderScale;

constexpr double kFrame = 1.0 / 60.0;

// Feeds `seconds` of frames that each take `frameMs`, 60 a second; returns the scales
// seen after each second.
std::vector<float> play(RenderScale& scale, double& now, double frameMs, int seconds) {
    std::vector<float> seen;
    for (int s = 0; s < seconds; ++s) {
        for (int f = 0; f < 60; ++f) {
            now += kFrame;
            scale.addFrame(frameMs / 1000.0, now);
        }
        seen.push_back(scale.value());
    }
    return seen;
}

TEST(RenderScaleTest, FollowsTheFrameTimesAtMostOneStepASecond) {
    const struct {
        const char* what;
        float start;
        double frameMs;
        int seconds;
        float after;
    } cases[] = {
        {"slow frames step down, a step a second", 1.0f, 25.0, 3, 0.7f},
        {"and stop at the floor", 0.6f, 25.0, 4, 0.5f},
        {"quick frames climb to full", 0.5f, 5.0, 6, 1.0f},
        {"frames that would not fit a step up stay", 0.8f, 13.0, 5, 0.8f},
    };
    for (const auto& c : cases) {
        RenderScale scale;
        scale.setAuto(c.start);
        double now = 0.0;
        // A slower frame each step keeps every drop paying.
        std::vector<float> seen;
        for (int s = 0; s < c.seconds; ++s) {
            const auto one = play(scale, now, c.frameMs * (c.frameMs > 20.0 ? 1.0 - 0.1 * s : 1.0), 1);
            seen.push_back(one.back());
        }
        EXPECT_FLOAT_EQ(scale.value(), c.after) << c.what;
        for (size_t i = 1; i < seen.size(); ++i)
            EXPECT_LE(std::abs(seen[i] - seen[i - 1]), RenderScale::kStep + 1e-4f) << c.what;
    }
}

// Seconds of frames whose time follows the scale through `cost` (ms); the scales seen.
template <class Cost>
std::vector<float> follow(RenderScale& scale, double& now, Cost cost, int seconds) {
    std::vector<float> seen;
    for (int s = 0; s < seconds; ++s) seen.push_back(play(scale, now, cost(scale.value()), 1).back());
    return seen;
}

TEST(RenderScaleTest, UndoesADropThatDidNotMakeFramesFaster) {
    RenderScale scale;
    scale.setAuto(1.0f);
    double now = 0.0;
    const std::vector<float> seen = follow(scale, now, [](float) { return 25.0; }, 8);
    const std::vector<float> expected = {0.9f, 1.0f, 0.8f, 1.0f, 0.7f, 1.0f, 0.6f, 1.0f};
    ASSERT_EQ(seen.size(), expected.size());
    for (size_t i = 0; i < seen.size(); ++i) EXPECT_FLOAT_EQ(seen[i], expected[i]) << "second " << i + 1;
    follow(scale, now, [](float) { return 25.0; }, 2);
    EXPECT_FLOAT_EQ(scale.value(), 1.0f) << "no faster even at the smallest scale: back to full";
    EXPECT_FLOAT_EQ(follow(scale, now, [](float) { return 25.0; }, 10).back(), 1.0f) << "and no new drop for a while";
}

// Stretching a smaller view costs a fixed 5 ms here, as on a CPU rasteriser: one step
// down is slower than full, so the scale goes deeper until a drop pays.
TEST(RenderScaleTest, GoesDeeperWhereOnlyADeepDropPays) {
    const auto cost = [](float s) { return 8.0 + (s < 1.0f ? 5.0 : 0.0) + 14.0 * s * s; };
    RenderScale scale;
    scale.setAuto(1.0f);
    double now = 0.0;
    const std::vector<float> seen = follow(scale, now, cost, 12);
    const std::vector<float> expected = {0.9f, 1.0f, 0.8f, 1.0f, 0.7f, 0.5f};
    for (size_t i = 0; i < expected.size(); ++i) EXPECT_FLOAT_EQ(seen[i], expected[i]) << "second " << i + 1;
    for (size_t i = expected.size(); i < seen.size(); ++i) EXPECT_FLOAT_EQ(seen[i], 0.5f) << "settled, second " << i + 1;
    EXPECT_LT(cost(scale.value()), 1000.0 / 60.0);
}

TEST(RenderScaleTest, AFixedScaleNeverMoves) {
    RenderScale scale;
    scale.setFixed(0.3f);
    EXPECT_EQ(scale.value(), RenderScale::kMin);
    double now = 0.0;
    EXPECT_EQ(play(scale, now, 40.0, 3).back(), RenderScale::kMin);
    EXPECT_FALSE(scale.isAuto());
}

}  // namespace
