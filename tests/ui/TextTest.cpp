/*
 * Checks how text is split into lines, fitted to a box, decoded from UTF-8 and drawn. The line
 * tests call layoutText directly, without a canvas, and most take their box widths from the shared
 * font's own advances, so the expected breaks do not rest on fixed pixel numbers. The alignment
 * test instead goes through a Text component and measures its vertices. Whatever lays out text
 * first asserts that the font is available; the decoding test needs no font.
 */
#include <algorithm>
#include <string>

#include "engine/ui/DrawList.h"
#include "engine/ui/Font.h"
#include "engine/ui/Text.h"
#include "tests/ui/UiFixture.h"

namespace uitest {
namespace {

constexpr int kPx = 40;  // lay out at 40 font pixels a unit-sized em, one pixel a unit

// Sums whole-pixel advances at kPx, so the result can be compared directly with a box width passed
// to lay.
int width(std::u32string_view s) {
    int w = 0;
    for (char32_t c : s) w += Font::shared().advance(kPx, c);
    return w;
}

// The laid-out lines as strings, trailing spaces kept.
std::vector<std::u32string> lines(const TextLayout& layout) {
    // Sized from the line count rather than from the glyphs, so a line without glyphs still shows
    // up as an empty string.
    std::vector<std::u32string> out(static_cast<size_t>(layout.lineCount()));
    for (const PlacedGlyph& g : layout.glyphs) out[static_cast<size_t>(g.line)] += g.code;
    return out;
}

TextLayout lay(const std::string& text, float boxWidth, bool wrap = true) {
    TextStyle style;
    style.fontSize = kPx;
    style.wrap = wrap;
    // A scale of 1 makes the font size the pixel size, which keeps the layout in the same units as
    // width.
    return layoutText(text, style, {boxWidth, 1000.0f}, 1.0f);
}

class TextLines : public ::testing::Test {
protected:
    // A fatal failure in SetUp makes the framework skip the test body, so no test measures with a
    // missing font.
    void SetUp() override { ASSERT_TRUE(Font::shared().available()) << "font missing: " << Font::kPath; }
};

TEST_F(TextLines, WrapAtSpacesBetweenCjkCharactersAndAtNewlines) {
    // The box fits "one two" with two pixels to spare. The space after it stays at the end of the
    // first line instead of opening the second.
    const float twoWords = static_cast<float>(width(U"one two")) + 2;
    EXPECT_EQ(lines(lay("one two three", twoWords)), (std::vector<std::u32string>{U"one two ", U"three"}));

    // The box is exactly three characters wide, so a line that fills it completely must still
    // count as fitting. Eight characters then split as 3, 3 and 2.
    const float threeChars = static_cast<float>(width(U"游戏结"));
    EXPECT_EQ(lines(lay("游戏结束游戏结束", threeChars)),
              (std::vector<std::u32string>{U"游戏结", U"束游戏", U"结束"}));

    // "，" may not open a line: the character before it moves down with it.
    const float twoChars = static_cast<float>(width(U"游戏"));
    const auto punctuated = lines(lay("游戏，结束", twoChars));
    for (const auto& line : punctuated) EXPECT_NE(line.front(), U'，');
    EXPECT_EQ(punctuated.front(), U"游");

    EXPECT_EQ(lines(lay("上\n下", 1000)), (std::vector<std::u32string>{U"上", U"下"}));
    // The same text and width that wrapped into two lines above stay on one with wrapping off.
    EXPECT_EQ(lay("one two three", twoWords, false).lineCount(), 1);
}

TEST_F(TextLines, WrappedLinesStartAtTheLeftAndFitTheBox) {
    const std::string text = "个人信息收集清单 permissions list and more words 第三方共享个人信息清单";
    const float box = 300;
    const TextLayout layout = lay(text, box);
    ASSERT_GT(layout.lineCount(), 2);
    // The -1 marks a line whose first glyph has not been seen. It also fails the check for 0 below
    // if a line has no glyph.
    std::vector<int> firstX(static_cast<size_t>(layout.lineCount()), -1);
    for (const PlacedGlyph& g : layout.glyphs)
        if (firstX[g.line] < 0) firstX[g.line] = g.x;
    for (int x : firstX) EXPECT_EQ(x, 0);
    for (int w : layout.lineWidths) EXPECT_LE(w, box);
}

TEST_F(TextLines, BestFitTakesTheLargestSizeThatFits) {
    TextStyle style;
    style.fontSize = 60;
    style.bestFit = true;
    style.minFontSize = 8;
    const Vec2 box{400, 120};
    const std::string text = "隐私政策清单文本 with a long sentence that cannot fit at sixty pixels";
    const TextLayout fitted = layoutText(text, style, box, 1.0f);
    EXPECT_LT(fitted.pixelSize, 60);
    EXPECT_LE(fitted.lineCount() * fitted.lineHeight, box.y);
    style.bestFit = false;
    // Lays the same text out one pixel larger with fitting off. If that overflows the box while
    // the fitted size does not, no size in between was missed.
    style.fontSize = fitted.pixelSize + 1;
    const TextLayout larger = layoutText(text, style, box, 1.0f);
    EXPECT_GT(larger.lineCount() * larger.lineHeight, box.y) << "one pixel larger no longer fits";
}

TEST(Utf8, DecodesAndReplacesBadBytes) {
    EXPECT_EQ(decodeUtf8("A游\xF0\x9F\x98\x80"), (std::u32string{U'A', 0x6E38, 0x1F600}));
    // The literal is split because a hex escape takes every hex digit that follows, and b is one.
    // The invalid byte becomes one U+FFFD and decoding resumes at the next byte.
    EXPECT_EQ(decodeUtf8("a\xFF" "b"), (std::u32string{U'a', 0xFFFD, U'b'}));
    // These are the first two bytes of a three-byte character; each becomes its own replacement.
    EXPECT_EQ(decodeUtf8("\xE6\xB8"), (std::u32string{0xFFFD, 0xFFFD})) << "cut short";
}

// Horizontal and vertical alignment move the ink inside the rect; outline and shadow
// draw extra copies under the text.
TEST_F(UiTest, TextSitsByItsAlignment) {
    ASSERT_TRUE(Font::shared().available());
    GameObject& label = rect("Score", nullptr, {0.5f, 0.5f}, {800, 400});
    auto& text = label.addComponent<Text>("12345", 60);
    const Rect box = label.getComponent<RectTransform>()->screenRect();
    // Draws again on each call, so it shows the alignment set just before. It returns the extent
    // of the glyph quads, not of the whole rect.
    const auto ink = [&] {
        DrawList list;
        text.populate(list, label.getComponent<RectTransform>()->placement());
        Rect r{Vec2(1e9f), Vec2(-1e9f)};
        for (const UiVertex& v : list.vertices()) r = {glm::min(r.min, v.position), glm::max(r.max, v.position)};
        return r;
    };
    text.alignment = Alignment::MiddleCenter;
    EXPECT_NEAR(ink().center().x, box.center().x, 2.0f);
    // Looser than the horizontal check because digits fill only part of a line's height.
    EXPECT_NEAR(ink().center().y, box.center().y, 8.0f);
    text.alignment = Alignment::UpperRight;
    EXPECT_NEAR(ink().max.x, box.max.x, 3.0f);
    EXPECT_GT(ink().max.y, box.max.y - 12.0f);
    text.alignment = Alignment::LowerLeft;
    EXPECT_NEAR(ink().min.x, box.min.x, 3.0f);
    EXPECT_LT(ink().min.y, box.min.y + 12.0f);

    DrawList plain, decorated;
    text.populate(plain, label.getComponent<RectTransform>()->placement());
    text.outline = TextOutline{};
    text.shadow = TextShadow{};
    text.populate(decorated, label.getComponent<RectTransform>()->placement());
    // 1 shadow + 8 outline + 1 fill = 10 copies of each glyph quad.
    EXPECT_EQ(decorated.vertices().size(), plain.vertices().size() * 10) << "shadow, 8 outline copies, fill";
}

}  // namespace
}  // namespace uitest
