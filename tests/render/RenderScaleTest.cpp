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

// Started at the smallest scale, frames missing for two seconds: full scale is tried. It
// stays for good where the stretch costs more than the pixels it saves (a renderer on the
// CPU), even when its own frames miss; where it is slower (a GPU's stretch is nearly free)
// it is left at once and tried again only after 30 s.
TEST(RenderScaleTest, MissingAtTheFloorTriesFull) {
    // Seconds at full scale among those from `first` to `last` (counted from 1).
    const auto fullSeconds = [](const std::vector<float>& seen, size_t first, size_t last) {
        int n = 0;
        for (size_t i = first - 1; i < last; ++i) n += seen[i] == 1.0f;
        return n;
    };
    double now = 0.0;
    RenderScale cpu;
    cpu.setAuto(0.5f);
    const auto cpuCost = [](float s) { return s < 1.0f ? 12.0 + 8.0 + 4.0 * s * s : 17.0; };
    const std::vector<float> onCpu = follow(cpu, now, cpuCost, 60);
    EXPECT_FLOAT_EQ(onCpu[0], 0.5f);
    EXPECT_EQ(fullSeconds(onCpu, 2, 60), 59) << "stretch dearer than the pixels: full from the second second";

    now = 0.0;
    RenderScale gpu;
    gpu.setAuto(0.5f);
    const std::vector<float> onGpu = follow(gpu, now, [](float s) { return 12.0 + 20.0 * s * s; }, 60);
    EXPECT_EQ(fullSeconds(onGpu, 1, 2), 1) << "pixels dearer than the stretch: full tried";
    EXPECT_EQ(fullSeconds(onGpu, 3, 32), 0) << "left at once, not tried for 30 s";
    EXPECT_EQ(fullSeconds(onGpu, 33, 60), 1) << "then tried once more";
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
