/*
 * Checks how LocalDateTime reads and counts dates, and how DeviceClock runs on from a start date
 * given as text. The parsing test covers both a valid date and the exact problem text of a refused
 * one. The clock test begins one second before New Year and lets World frames carry the clock over
 * it.
 */
#include "engine/platform/DeviceClock.h"

#include <gtest/gtest.h>

#include "engine/core/Time.h"
#include "engine/core/World.h"

namespace {

using engine::DeviceClock;
using engine::LocalDateTime;

struct DeviceClockTest : ::testing::Test {
    // The start date is static state, so it is dropped here even when a failed ASSERT ends a test
    // early.
    ~DeviceClockTest() override { DeviceClock::useSystemTime(); }
};

TEST_F(DeviceClockTest, ParsesRealDatesOnly) {
    struct Case {
        const char* text;
        const char* problem;  // "" when valid
    };
    const Case cases[] = {
        {"2024-02-29T23:59:59", ""},
        {"2023-02-29T12:00:00", "day 29 is not in 2023-02"},
        {"2023-04-31T12:00:00", "day 31 is not in 2023-04"},
        {"2023-13-01T00:00:00", "month 13 is not 1..12"},
        {"2023-00-10T00:00:00", "month 0 is not 1..12"},
        {"2023-01-01T24:00:00", "hour 24 is not 0..23"},
        {"2023-01-01T10:60:00", "minute 60 is not 0..59"},
        {"2023-01-01 10:00:00", "expected YYYY-MM-DDTHH:MM:SS"},
        {"2023-1-01T10:00:00", "expected YYYY-MM-DDTHH:MM:SS"},
        {"2023-01-01T10:00:0-", "expected YYYY-MM-DDTHH:MM:SS"},
    };
    for (const Case& c : cases) {
        std::string problem;
        const auto t = LocalDateTime::parse(c.text, &problem);
        EXPECT_EQ(t.has_value(), *c.problem == '\0') << c.text;
        // A valid row also checks that the parser leaves the problem text empty.
        EXPECT_EQ(problem, c.problem) << c.text;
        if (t) {
            EXPECT_EQ(t->toString(), c.text);
        }
    }
    // A refused start must leave the clock unfixed, and the error puts the quoted input in front
    // of the parser's own problem.
    std::string error;
    EXPECT_FALSE(DeviceClock::start("2023-02-29T00:00:00", error));
    EXPECT_EQ(error, "--date \"2023-02-29T00:00:00\": day 29 is not in 2023-02");
    EXPECT_FALSE(DeviceClock::isFixed());
}

TEST_F(DeviceClockTest, DayOfYearCountsLeapDays) {
    // 1 March is day 31 + 28 + 1 = 60 in a common year and 61 in a leap year.
    const std::pair<const char*, int> cases[] = {
        {"2023-01-01T00:00:00", 1},   {"2023-03-01T00:00:00", 60},  {"2024-03-01T00:00:00", 61},
        {"2024-02-29T08:00:00", 60},  {"2023-12-31T23:59:59", 365}, {"2024-12-31T00:00:00", 366},
        {"2100-12-31T00:00:00", 365},  // not a leap year
        {"2000-12-31T00:00:00", 366},
    };
    for (auto [text, day] : cases) EXPECT_EQ(LocalDateTime::parse(text)->dayOfYear(), day) << text;
}

TEST_F(DeviceClockTest, AdvancesWithFrameTimeAcrossMidnightAndNewYear) {
    engine::World world;  // the frame clock starts at 0
    std::string error;
    ASSERT_TRUE(DeviceClock::start("2024-12-31T23:59:59", error)) << error;
    EXPECT_EQ(DeviceClock::now().toString(), "2024-12-31T23:59:59");
    EXPECT_EQ(DeviceClock::dayOfYear(), 366);

    engine::Time::setTimeScale(0.0f);  // a paused game: the device clock still runs
    // 59 frames add up to about 0.98 s, so the second has not turned yet; the 60th frame completes
    // it.
    for (int i = 0; i < 59; ++i) world.frame(1.0f / 60.0f);
    EXPECT_EQ(DeviceClock::now().second, 59);
    world.frame(1.0f / 60.0f);
    EXPECT_EQ(DeviceClock::now().toString(), "2025-01-01T00:00:00");
    EXPECT_EQ(DeviceClock::dayOfYear(), 1);
    // The fixture resets only the device clock, so the time scale is put back here.
    engine::Time::setTimeScale(1.0f);

    // One hour leads to 29 February 00:00, and the further 86400 s to 1 March.
    EXPECT_EQ(LocalDateTime::parse("2024-02-28T23:00:00")->plusSeconds(3600 + 86400).toString(),
              "2024-03-01T00:00:00");
}

}  // namespace
