// When the limiter takes over: frames faster than the display despite the swap, or a
// rate below the display's that only the pacer can hold.
#include "engine/platform/FramePacer.h"

#include <gtest/gtest.h>

#include <chrono>

namespace {

using engine::FramePacer;

// Whether the limiter is on after 60 frames `intervalMs` apart (a stall every tenth).
bool limitsAfter(FramePacer& pacer, double intervalMs) {
    for (int i = 0; i < 60; ++i) pacer.notice((i % 10 == 9 ? 50.0 : intervalMs) / 1000.0);
    return pacer.limiting();
}

TEST(FramePacerTest, LimitsOnlyWhenTheSwapDoesNotHoldTheFrames) {
    const struct {
        const char* what;
        double fps, refresh, intervalMs;
        bool limits;
    } cases[] = {
        {"swap returns at once", 60, 60, 4.2, true},
        {"swap waits for the refresh", 60, 60, 16.7, false},
        {"slow frames are not held back further", 60, 60, 30.0, false},
        {"a 144 Hz display paced by its swap", 144, 144, 6.9, false},
        {"unknown refresh counts as 60", 60, 0, 4.2, true},
        {"30 on a 60 Hz display needs the pacer from the start", 30, 60, 16.7, true},
        {"unlimited never limits", 0, 60, 1.0, false},
    };
    for (const auto& c : cases) {
        FramePacer pacer(c.fps, c.refresh);
        EXPECT_EQ(limitsAfter(pacer, c.intervalMs), c.limits) << c.what;
    }
}

TEST(FramePacerTest, CatchesAFastSwapWithinTheFirstFrames) {
    // A window judged on 30 frames ran its first half second unpaced: a 15 s run then
    // showed 62 frames a second where 60 were asked for.
    FramePacer pacer(60, 60);
    for (int i = 0; i < 10 && !pacer.limiting(); ++i) pacer.notice(4.2 / 1000.0);
    EXPECT_TRUE(pacer.limiting());

    FramePacer held(60, 60);  // start-up frames that are slow are not taken for a waiting swap for ever
    for (int i = 0; i < 10; ++i) held.notice(40.0 / 1000.0);
    for (int i = 0; i < 20 && !held.limiting(); ++i) held.notice(4.2 / 1000.0);
    EXPECT_TRUE(held.limiting());
}

TEST(FramePacerTest, HoldsFramesToTheRateOnceLimiting) {
    FramePacer pacer(100, 60);  // above the display's: judged like a fast swap
    limitsAfter(pacer, 1.0);
    ASSERT_TRUE(pacer.limiting());
    pacer.frameStart();
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < 10; ++i) pacer.frameStart();
    const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    EXPECT_GE(ms, 89.0) << "ten frames at 100 a second take at least 90 ms";
}

}  // namespace
