/*
 * Checks the conversion between UTF-8 and UTF-16 in both directions, with valid text that must
 * survive the round trip and broken input that must turn into U+FFFD.
 */
#include <gtest/gtest.h>

#include "engine/core/Utf16.h"

namespace {

using engine::utf16FromUtf8;
using engine::utf8FromUtf16;

TEST(Utf16, RoundTripsEveryPlaneAndReplacesWhatDoesNotDecode) {
    for (const char* text : {"", "Reward", "宝箱激励", "fail: ×", "\xF0\x9F\x8E\x81 gift"}) {
        EXPECT_EQ(utf8FromUtf16(utf16FromUtf8(text)), text);
    }
    EXPECT_EQ(utf16FromUtf8("\xF0\x9F\x8E\x81"), (std::u16string{0xD83C, 0xDF81}));  // a surrogate pair
    const std::pair<std::string, std::u16string> broken[] = {
        {"a\xFF" "b", u"a\uFFFDb"},               // a stray byte
        {"\xC0\xAF", u"\uFFFD\uFFFD"},             // an overlong slash
        {"\xED\xA0\x80", u"\uFFFD\uFFFD\uFFFD"},   // a surrogate written as UTF-8
        {"\xE5\xAE", u"\uFFFD\uFFFD"},             // cut short
    };
    for (const auto& [in, out] : broken) EXPECT_EQ(utf16FromUtf8(in), out);
    // Neither surrogate has its partner next to it, so each becomes U+FFFD on its own, written as
    // the three bytes EF BF BD.
    EXPECT_EQ(utf8FromUtf16(std::u16string{u'a', 0xD800, u'b', 0xDC00}), "a\xEF\xBF\xBD" "b\xEF\xBF\xBD");
}

}  // namespace
