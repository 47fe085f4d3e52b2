// The shared seeded random numbers.
#include "engine/core/Random.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace {

namespace random = engine::random;

// Mixes integer, float and identifier draws so that one comparison covers all three, 41 strings in
// a fixed order. Each draw is its own statement, which keeps the order of calls defined.
std::vector<std::string> draws() {
    std::vector<std::string> out;
    for (int i = 0; i < 20; ++i) {
        out.push_back(std::to_string(random::range(0, 1000)));
        out.push_back(std::to_string(random::range(-1.0f, 1.0f)));
    }
    out.push_back(random::identifier());
    return out;
}

TEST(Random, SeedRepeatsTheSequence) {
    random::seed(42);
    const auto first = draws();
    random::seed(42);
    EXPECT_EQ(draws(), first);
    random::seed(43);
    EXPECT_NE(draws(), first);
}

TEST(Random, IntRangeExcludesItsMaxAndReachesEveryValue) {
    random::seed(7);
    const struct {
        int min, max;
    } cases[] = {{0, 2}, {-3, 3}, {5, 6}, {120, 200}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "[" << c.min << ", " << c.max << ")");
        std::set<int> seen;
        // The widest case has 80 values, about 62 draws for each, so a value that can be drawn is
        // practically certain to turn up; the fixed seed makes the outcome repeat.
        for (int i = 0; i < 5000; ++i) {
            const int v = random::range(c.min, c.max);
            ASSERT_GE(v, c.min);
            ASSERT_LT(v, c.max);
            seen.insert(v);
        }
        EXPECT_EQ(seen.size(), static_cast<size_t>(c.max - c.min));
    }
    EXPECT_EQ(random::range(4, 4), 4);  // empty range: the minimum
    EXPECT_EQ(random::range(4, 1), 4);
}

TEST(Random, FloatRangeStaysInsideBothEnds) {
    random::seed(9);
    const struct {
        float min, max;
    } cases[] = {{0.0f, 1.0f}, {-5.0f, -4.5f}, {1e-7f, 2e-7f}, {-1000.0f, 1000.0f}, {0.1f, 0.1000001f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "[" << c.min << ", " << c.max << "]");
        // Start at the opposite ends, so the first draw replaces both.
        float low = c.max, high = c.min;
        for (int i = 0; i < 5000; ++i) {
            const float v = random::range(c.min, c.max);
            ASSERT_GE(v, c.min);
            ASSERT_LE(v, c.max);
            low = std::min(low, v);
            high = std::max(high, v);
        }
        // The last case spans only 13 float steps, so 1% of it rounds away and both exact ends
        // must be drawn.
        EXPECT_LE(low, c.min + (c.max - c.min) * 0.01f);  // spread across the range
        EXPECT_GE(high, c.max - (c.max - c.min) * 0.01f);
    }
    EXPECT_EQ(random::range(2.0f, 2.0f), 2.0f);
}

// 32 hex digits in groups of 8, 4, 4, 4 and 12, with 4 dashes between them, make the 36
// characters.
TEST(Random, IdentifierIsGroupedHex) {
    const std::string id = random::identifier();
    ASSERT_EQ(id.size(), 36u);
    for (size_t i = 0; i < id.size(); ++i) {
        if (i == 8 || i == 13 || i == 18 || i == 23)
            EXPECT_EQ(id[i], '-') << i;
        else
            EXPECT_NE(std::string("0123456789abcdef").find(id[i]), std::string::npos) << i;
    }
    EXPECT_NE(random::identifier(), id);
}

}  // namespace
