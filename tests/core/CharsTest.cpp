/*
 * Compares the engine's own float parsing and printing with std::from_chars and std::to_chars.
 * Parsing is checked for success, characters used and exact value, and printing for identical
 * text.
 */
#include <gtest/gtest.h>

#include <charconv>
#include <string>

#include "engine/core/Chars.h"

namespace engine {
namespace {

// The fallback the browser build uses, run here against the C++ library's own.
TEST(Chars, FallbackParsesAsFromCharsDoes) {
    struct Case {
        std::string text;
        bool ok;
        size_t used;
    };
    // The leading plus, the leading space and the hex prefix must be refused, as must empty text
    // and a lone minus. 1e999 is well formed but too large, so it fails with its five characters
    // used.
    const Case cases[] = {
        {"0.5", true, 3},  {"-1e3", true, 4}, {"2.5x", true, 3}, {"inf", true, 3}, {"+1", false, 0},
        {" 1", false, 0},  {"0x10", false, 0}, {"", false, 0},    {"-", false, 0}, {"1e999", false, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        double value = 7.0;
        const char* first = c.text.data();
        const auto [ptr, ec] = floatFromChars(first, first + c.text.size(), value);
        EXPECT_EQ(ec == std::errc(), c.ok);
        // How far parsing got is checked on success and on overflow; for other failures it is left
        // open.
        if (c.ok || ec == std::errc::result_out_of_range) {
            EXPECT_EQ(static_cast<size_t>(ptr - first), c.used);
        }
        if (!c.ok) continue;
        double expected = 0.0;
        std::from_chars(first, first + c.text.size(), expected);
        EXPECT_EQ(value, expected);
    }
}

TEST(Chars, FallbackPrintsTheShortestTextThatReadsBack) {
    for (float v : {0.0f, 0.1f, -2.5f, 1.0f / 60.0f, 123456.79f, 1e-7f, 3.4e38f}) {
        char mine[32], theirs[32];
        const auto a = floatToChars(mine, mine + sizeof mine, v);
        const auto b = std::to_chars(theirs, theirs + sizeof theirs, v);
        // The end comes from the returned pointer, since to_chars writes no terminating zero.
        EXPECT_EQ(std::string(mine, a.ptr), std::string(theirs, b.ptr));
    }
}

}  // namespace
}  // namespace engine
