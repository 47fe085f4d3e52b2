/*
 * Checks that saturatingAdd gives the exact sum while it fits in an int and otherwise the limit it
 * passed, as INT_MAX + 1 gives INT_MAX.
 */
#include "engine/core/Saturating.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

TEST(SaturatingTest, SumsStopAtTheEndsOfTheRange) {
    const struct {
        int a, b, sum;
    } cases[] = {
        {1, 2, 3},           {INT_MAX, 1, INT_MAX},       {INT_MAX - 1, 1, INT_MAX}, {INT_MIN, -1, INT_MIN},
        {INT_MIN, INT_MAX, -1}, {INT_MAX, INT_MAX, INT_MAX}, {-5, 3, -2},
    };
    for (const auto& c : cases) EXPECT_EQ(saturatingAdd(c.a, c.b), c.sum) << c.a << " + " << c.b;
}

}  // namespace
}  // namespace engine
