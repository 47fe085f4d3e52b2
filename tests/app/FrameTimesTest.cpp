#include <gtest/gtest.h>

#include "app/FrameTimes.h"

namespace {

TEST(FrameTimes, PercentilesAreWithinOnePercentAndNeverPastTheMax) {
    FrameTimes times;
    EXPECT_EQ(times.percentile(0.5), 0.0) << "no frames";
    // 1..1000 ms: the median is 500 ms, the 99th percentile 990 ms.
    for (int ms = 1000; ms >= 1; --ms) times.add(ms);
    EXPECT_EQ(times.count(), 1000u);
    EXPECT_NEAR(times.percentile(0.5), 500.0, 5.0);
    EXPECT_NEAR(times.percentile(0.99), 990.0, 9.9);
    EXPECT_EQ(times.percentile(1.0), 1000.0);
    EXPECT_EQ(times.max(), 1000.0);
}

TEST(FrameTimes, OneSlowFrameInAHundredShowsOnlyAtTheTop) {
    FrameTimes times;
    for (int i = 0; i < 99; ++i) times.add(16.7);
    times.add(250.0);
    EXPECT_NEAR(times.percentile(0.5), 16.7, 0.17);
    EXPECT_NEAR(times.percentile(0.99), 16.7, 0.17);
    EXPECT_EQ(times.max(), 250.0);
    times.add(0.0);  // a frame too short to time still counts
    EXPECT_EQ(times.count(), 101u);
}

}  // namespace
