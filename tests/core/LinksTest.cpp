// Links the code expects: an empty one is reported once for each place, with its file and
// line; a place that allows an empty link stays quiet.
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Links.h"
#include "engine/core/Log.h"
#include "tests/support/LogWatch.h"

namespace {

struct Manager {};

// The object is static so that the pointer stays valid after the return.
int* lookUp(bool found) {
    static int thing = 0;
    return found ? &thing : nullptr;
}

TEST(Links, AnEmptyLinkIsReportedOncePerPlaceWithItsFileAndLine) {
    engine::log::Capture logged;
    Manager* none = nullptr;
    // Must name the line of the `linked` call inside the loop, two below; a line added between
    // them breaks the expected text.
    const unsigned line = __LINE__ + 2;
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(engine::linked(none), nullptr);
    }
    EXPECT_EQ(engine::linked(lookUp(false), "Spawn Point"), nullptr);
    const unsigned otherLine = __LINE__ - 1;
    // Three passes over one place give one report, and the second place gives its own.
    ASSERT_EQ(logged.lines().size(), 2u) << logged.text();
    // With no label given, the report names the pointer's type.
    EXPECT_EQ(logged.lines()[0],
              "bendrunner: missing link: (anonymous namespace)::Manager at tests/core/LinksTest.cpp:" +
                  std::to_string(line));
    EXPECT_EQ(logged.lines()[1],
              "bendrunner: missing link: Spawn Point at tests/core/LinksTest.cpp:" + std::to_string(otherLine));
}

TEST(Links, AFoundLinkAndAnAllowedEmptyOneSayNothing) {
    engine::log::Capture logged;
    EXPECT_NE(engine::linked(lookUp(true)), nullptr);
    EXPECT_EQ(engine::mayLack(lookUp(false)), nullptr);
    EXPECT_TRUE(logged.lines().empty()) << logged.text();
}

TEST(Links, AnUnexpectedEmptyLinkFailsTheTestThatMetIt) {
    testing::internal::CaptureStderr();
    // No log capture is alive here, so the report both fails the test, which this macro expects,
    // and goes to stderr, which is captured to keep the test's output quiet.
    EXPECT_NONFATAL_FAILURE(engine::linked(lookUp(false), "the runner"), "missing link: the runner at tests/core/");
    testing::internal::GetCapturedStderr();
}

TEST(Links, AFixtureMayNameTheLinksItsSceneLeavesOut) {
    test_support::allowMissingLinks({"the ladder"});
    testing::internal::CaptureStderr();
    // Called outside the failure macro: if the allowance did not work, this very call would fail
    // the test. The link called "the runner" is not on the list and still fails.
    engine::linked(lookUp(false), "the ladder");
    EXPECT_NONFATAL_FAILURE(engine::linked(lookUp(false), "the runner"), "missing link: the runner");
    EXPECT_NE(testing::internal::GetCapturedStderr().find("missing link: the ladder at tests/core/"), std::string::npos)
        << "an allowed report is still printed";
}

}  // namespace
