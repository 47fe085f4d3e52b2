// The scoped capture of the log's lines.
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include "engine/core/Log.h"

namespace {

namespace log = engine::log;

TEST(LogCapture, KeepsErrorsAlwaysAndDebugLinesOnlyWhileTheLogIsOn) {
    log::setEnabled(false);
    log::Capture lines;
    log::debug("quiet");
    log::error("bad\nfile");
    log::setEnabled(true);
    log::debug("loud");
    log::setEnabled(false);
    EXPECT_EQ(lines.lines(), (std::vector<std::string>{"bendrunner: bad\\x0afile", "loud"}));
    EXPECT_TRUE(lines.has("loud"));
    EXPECT_FALSE(lines.has("quiet"));
}

TEST(LogCapture, TheInnermostTakesTheLinesAndTheOuterOneGetsThemBackAfter) {
    log::Capture outer;
    {
        log::Capture inner;
        log::error("inside");
        EXPECT_TRUE(inner.has("inside"));
    }
    log::error("after");
    EXPECT_EQ(outer.lines(), (std::vector<std::string>{"bendrunner: after"}));
}

TEST(LogCapture, WithNoneAliveLinesGoToStderr) {
    { log::Capture gone; }
    testing::internal::CaptureStderr();  // the one place that reads the real stream
    log::debug("not shown");  // the log is off
    log::setEnabled(true);
    log::debug("to the console");
    log::setEnabled(false);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "to the console\n");
}

// The tests' main watches the log: an error no capture takes fails the running test.
TEST(LogWatch, AnErrorOutsideACaptureFailsTheTest) {
    testing::internal::CaptureStderr();  // the line is still printed
    EXPECT_NONFATAL_FAILURE(log::error("unasked"), "unexpected error in the log: bendrunner: unasked");
    EXPECT_NONFATAL_FAILURE(log::errorLine("script:3: refused"), "script:3: refused");
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "bendrunner: unasked\nscript:3: refused\n");
}

TEST(LogWatch, ACapturedErrorFailsNothing) {
    log::Capture expected;
    log::error("asked for");
    EXPECT_TRUE(expected.has("asked for"));
}

}  // namespace
