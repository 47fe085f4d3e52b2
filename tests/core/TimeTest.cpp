// The frame clocks and the fixed step.
#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <vector>

#include "engine/core/Time.h"
#include "tests/core/Probe.h"

namespace {

using namespace coretest;
using engine::Time;
using engine::World;

// The scale changes partway, so each check adds up frames by hand: scaled time counts a frame at
// its scale, unscaled time and the frame count take it whole.
TEST(Time, ClocksFollowFramesAndTheScale) {
    World world;
    frames(world, 3);
    EXPECT_FLOAT_EQ(Time::deltaTime(), kFrame);
    EXPECT_NEAR(Time::time(), 3 * kFrame, 1e-6);

    Time::setTimeScale(0.5f);
    world.frame(kFrame);
    EXPECT_FLOAT_EQ(Time::deltaTime(), kFrame / 2);
    EXPECT_FLOAT_EQ(Time::unscaledDeltaTime(), kFrame);
    // Three full frames plus one at half speed make 3.5 frames of game time.
    EXPECT_NEAR(Time::time(), 3.5f * kFrame, 1e-6);

    Time::setTimeScale(-1.0f);  // clamps to frozen
    EXPECT_EQ(Time::timeScale(), 0.0f);
    const float frozenAt = Time::time();
    frames(world, 6);
    EXPECT_EQ(Time::deltaTime(), 0.0f);
    EXPECT_EQ(Time::time(), frozenAt);
    EXPECT_FLOAT_EQ(Time::unscaledDeltaTime(), kFrame);
    // 3 + 1 + 6 frames have run; the halved frame and the six frozen ones count in full here.
    EXPECT_NEAR(Time::unscaledTime(), 10 * kFrame, 1e-6);
    EXPECT_EQ(Time::frameCount(), 10);
}

TEST(Time, SmoothDeltaEasesTowardANewFrameRate) {
    World world;
    world.frame(kFrame);
    // The first frame seeds the smoothed value outright instead of easing up from zero.
    EXPECT_FLOAT_EQ(Time::smoothDeltaTime(), kFrame);
    float last = Time::smoothDeltaTime();
    for (int i = 0; i < 30; ++i) {
        world.frame(2 * kFrame);
        // Strictly greater: every frame must still close part of the gap, without passing the new
        // length, and after 30 frames under 1% of a frame may remain.
        EXPECT_GT(Time::smoothDeltaTime(), last);
        EXPECT_LE(Time::smoothDeltaTime(), 2 * kFrame);
        last = Time::smoothDeltaTime();
    }
    EXPECT_NEAR(last, 2 * kFrame, 0.01f * kFrame);
}

// How many fixed steps each frame runs.
std::vector<int> stepsPerFrame(float frameSeconds, float scale, int count) {
    World world;
    Log log;
    int steps = 0;
    Probe& p = addProbe(world, log, "p", nullptr, false);
    p.on["fixedUpdate"] = [&] { ++steps; };
    Time::setTimeScale(scale);
    std::vector<int> out;
    for (int i = 0; i < count; ++i) {
        // Cleared before the frame, so the entry pushed after it holds that frame's steps alone.
        steps = 0;
        world.frame(frameSeconds);
        out.push_back(steps);
    }
    return out;
}

// A step runs once 0.02 s of scaled time has piled up, and the remainder carries over. At 1/30 s a
// frame the totals are 0.033, 0.067 and 0.1 s, so 1, 3 and 5 steps are due by then, which is 1, 2,
// 2 per frame. A half-second frame would owe 25 steps and is cut to the cap.
TEST(FixedStep, AccumulatesScaledTimeAndCapsSlowFrames) {
    const struct {
        float frame;
        float scale;
        std::vector<int> steps;
    } cases[] = {
        {kFrame, 1.0f, {0, 1, 1, 1, 1, 1, 0}},  // 50 steps a second at 60 frames
        {0.02f, 1.0f, {1, 1, 1}},
        {1.0f / 30, 1.0f, {1, 2, 2}},
        {kFrame, 2.0f, {1, 2, 2}},
        {kFrame, 0.0f, {0, 0, 0}},
        {0.5f, 1.0f, {World::kMaxFixedSteps, World::kMaxFixedSteps}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "frame " << c.frame << " scale " << c.scale);
        EXPECT_EQ(stepsPerFrame(c.frame, c.scale, static_cast<int>(c.steps.size())), c.steps);
    }
    // 3600 frames are 60 seconds, so 3000 steps at 50 a second; one step of slack covers rounding
    // at the very end.
    const std::vector<int> minute = stepsPerFrame(kFrame, 1.0f, 3600);
    EXPECT_TRUE(std::all_of(minute.begin(), minute.end(), [](int n) { return n == 0 || n == 1; }));
    EXPECT_NEAR(std::accumulate(minute.begin(), minute.end(), 0), 3000, 1);
}

TEST(FixedStep, TimeInsideFixedUpdateIsFixedTime) {
    World world;
    Log log;
    Probe& p = addProbe(world, log, "p", nullptr, false);
    std::vector<float> stepTimes;
    p.on["fixedUpdate"] = [&] {
        EXPECT_FLOAT_EQ(Time::deltaTime(), Time::fixedDeltaTime());
        EXPECT_EQ(Time::time(), Time::fixedTime());
        stepTimes.push_back(Time::time());
    };
    p.on["update"] = [&] { EXPECT_FLOAT_EQ(Time::deltaTime(), kFrame); };
    frames(world, 12);
    // 12 frames last 0.2 s, which holds ten steps of 0.02 s.
    ASSERT_EQ(stepTimes.size(), 10u);
    // The clock has already advanced when a step runs: the first sees 0.02, not 0.
    for (size_t i = 0; i < stepTimes.size(); ++i) EXPECT_NEAR(stepTimes[i], 0.02f * (i + 1), 1e-5f) << i;

    // After a slow frame drops its backlog, fixed time still trails frame time by under a step.
    p.on["update"] = [] {};
    // The update check had to be replaced first, because this frame's delta is not kFrame.
    world.frame(0.5f);
    frames(world, 3);
    EXPECT_GE(Time::time() - stepTimes.back(), -1e-5f);
    EXPECT_LT(Time::time() - stepTimes.back(), Time::fixedDeltaTime() + 1e-5f);
}

TEST(Time, RealtimeComesFromTheChosenSource) {
    static double fake = 0.0;
    // Static so that the captureless lambda can read it, and set again here because a static is
    // initialised only once per process.
    fake = 50.0;
    World world;
    Time::setRealtimeSource([] { return fake; });
    fake += 2.5;
    // Time counts from the moment the source was set: 52.5 - 50 = 2.5.
    EXPECT_FLOAT_EQ(Time::realtimeSinceStartup(), 2.5f);

    // Fixed-step runs count real time in frames, so a run repeats exactly.
    Time::setRealtimeSource(Time::frameClock);
    Time::setTimeScale(0.0f);
    frames(world, 30);
    // 30 frames at 60 a second give half a second even though the time scale is zero.
    EXPECT_NEAR(Time::realtimeSinceStartup(), 0.5f, 1e-5f);
    Time::setRealtimeSource(nullptr);
}

}  // namespace
