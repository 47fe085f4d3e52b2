// The scoped capture of the log's lines.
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
    log::error("to the console");
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "bendrunner: to the console\n");
}

}  // namespace
