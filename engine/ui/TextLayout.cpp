/*
 * Decodes UTF-8 into code points and places them on lines in whole font pixels. layoutText() picks
 * the pixel size, and layoutAt() feeds every code point to a LineBreaker, then measures the
 * finished lines. With best fit on, this whole pass is repeated per trial size and fits() judges
 * the result. Box sizes are in local units, so pixelsPerUnit must not be zero.
 */
#include "engine/ui/TextLayout.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "engine/ui/Font.h"

namespace engine::ui {
namespace {

bool isCjk(char32_t c) {
    return (c >= 0x2E80 && c <= 0x30FF) || (c >= 0x3400 && c <= 0x4DBF) || (c >= 0x4E00 && c <= 0x9FFF) ||
           (c >= 0xF900 && c <= 0xFAFF) || (c >= 0xFF00 && c <= 0xFFEF);
}

// Marks that must not start a line, and ones that must not end one.
bool isClosing(char32_t c) { return std::u32string_view(U"，。！？、；：）」』》】,.!?;:)").find(c) != std::u32string_view::npos; }
bool isOpening(char32_t c) { return std::u32string_view(U"（「『《【(").find(c) != std::u32string_view::npos; }
bool isSpace(char32_t c) { return c == U' ' || c == U'\t' || c == 0x3000; }

// A line may break before c: after a space, or next to a CJK character, but never
// before a closing mark, after an opening one, or before a space (spaces hang at the end).
bool canBreakBefore(char32_t prev, char32_t c) {
    // The bans come first, so a closing mark stays on the line even after a space. A prev of 0
    // means a hard line start, where no break is needed.
    if (prev == 0 || isClosing(c) || isOpening(prev) || isSpace(c)) return false;
    return isSpace(prev) || isCjk(prev) || isCjk(c);
}

// Greedy line filling that remembers the last break opportunity.
class LineBreaker {
public:
    LineBreaker(int pixelSize, std::optional<int> maxWidth) : px_(pixelSize), maxWidth_(maxWidth) {}

    void add(char32_t c) {
        // Dropping it makes "\r\n" count as a single line break.
        if (c == U'\r') return;
        if (c == U'\n') {
            newLine(glyphs_.size());
            prev_ = 0;
            return;
        }
        if (c == U'\t') c = U' ';
        const int advance = Font::shared().advance(px_, c);
        // Recorded before the overflow test, so that c itself can be the glyph that opens the new
        // line.
        if (canBreakBefore(prev_, c)) breakAt_ = glyphs_.size();
        // At least one glyph stays on each wrapped line, so a glyph wider than the box does not
        // produce empty lines. Without a break opportunity the word is split before c. With width
        // 50 and advances of 10, "abc defg" overflows at "e" (50 + 10), so "d" moves from x 40 to
        // 0 and "e" follows at 10.
        if (maxWidth_ && !isSpace(c) && pen_ + advance > *maxWidth_ && glyphs_.size() > lineStart_)
            newLine(breakAt_ > lineStart_ ? breakAt_ : glyphs_.size());
        glyphs_.push_back({c, pen_, advance, line_});
        pen_ += advance;
        prev_ = c;
    }

    std::vector<PlacedGlyph> take() { return std::move(glyphs_); }
    int lines() const { return line_ + 1; }

private:
    // Glyphs from `from` on move to a new line.
    void newLine(size_t from) {
        // When nothing moves, the shift is the whole pen position, which puts the pen back at 0.
        const int shift = from < glyphs_.size() ? glyphs_[from].x : pen_;
        ++line_;
        for (size_t i = from; i < glyphs_.size(); ++i) {
            glyphs_[i].x -= shift;
            glyphs_[i].line = line_;
        }
        pen_ -= shift;
        lineStart_ = from;
        // Forgets the old opportunity; a break counts only when it lies beyond lineStart_.
        breakAt_ = from;
    }

    int px_;
    std::optional<int> maxWidth_;
    std::vector<PlacedGlyph> glyphs_;
    int pen_ = 0;
    int line_ = 0;
    size_t lineStart_ = 0;
    size_t breakAt_ = 0;
    char32_t prev_ = 0;
};

TextLayout layoutAt(const std::u32string& codes, const TextStyle& style, int pixelSize, float ppu, float boxWidth) {
    TextLayout out;
    out.pixelSize = pixelSize;
    out.pixelsPerUnit = ppu;
    const FontMetrics m = Font::shared().metrics(pixelSize);
    out.ascent = m.ascent;
    out.lineHeight = std::max(1, static_cast<int>(std::lround(m.lineSkip * style.lineSpacing)));
    if (codes.empty()) return out;
    LineBreaker breaker(pixelSize, style.wrap ? std::optional<int>(static_cast<int>(std::floor(boxWidth * ppu + 0.5f)))
                                              : std::nullopt);
    for (char32_t c : codes) breaker.add(c);
    // Starting every line at 0 keeps blank lines in lineCount(): "a\n\nb" has three.
    out.lineWidths.assign(static_cast<size_t>(breaker.lines()), 0);
    out.glyphs = breaker.take();
    for (const PlacedGlyph& g : out.glyphs)
        if (!isSpace(g.code)) out.lineWidths[g.line] = std::max(out.lineWidths[g.line], g.x + g.advance);
    return out;
}

// With wrapping on only the height is tested, so a word split across lines still counts as
// fitting.
bool fits(const TextLayout& layout, const TextStyle& style, Vec2 box) {
    const Vec2 slack = Vec2(0.5f) / layout.pixelsPerUnit;  // half a pixel
    const Vec2 size = layout.size();
    return size.y <= box.y + slack.y && (style.wrap || size.x <= box.x + slack.x);
}

}  // namespace

Vec2 TextLayout::size() const {
    const int widest = lineWidths.empty() ? 0 : *std::max_element(lineWidths.begin(), lineWidths.end());
    return Vec2(static_cast<float>(widest), static_cast<float>(lineCount() * lineHeight)) / pixelsPerUnit;
}

std::u32string decodeUtf8(std::string_view text) {
    std::u32string out;
    for (size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        const int extra = lead < 0x80 ? 0 : (lead >> 5) == 0x6 ? 1 : (lead >> 4) == 0xE ? 2 : (lead >> 3) == 0x1E ? 3 : -1;
        // Rejects stray continuation bytes, and a sequence whose last byte would lie past the end
        // of the text.
        if (extra < 0 || i + extra >= text.size()) {
            out.push_back(0xFFFD);
            ++i;
            continue;
        }
        // The mask keeps the lead byte's payload bits. For C3 A9, 0xC3 & 0x1F is 3, and (3 << 6) |
        // 0x29 gives U+00E9.
        char32_t c = extra == 0 ? lead : lead & (0x3F >> extra);
        bool ok = true;
        for (int k = 1; k <= extra; ++k) {
            const auto next = static_cast<unsigned char>(text[i + k]);
            ok = ok && (next & 0xC0) == 0x80;
            c = (c << 6) | (next & 0x3F);
        }
        out.push_back(ok ? c : 0xFFFD);
        // After a bad sequence only the lead is skipped, so a valid character right behind it is
        // still decoded.
        i += ok ? static_cast<size_t>(extra) + 1 : 1;
    }
    return out;
}

TextLayout layoutText(std::string_view text, const TextStyle& style, Vec2 box, float pixelsPerUnit) {
    const std::u32string codes = decodeUtf8(text);
    const auto pixels = [&](int size) { return std::max(1, static_cast<int>(std::lround(size * pixelsPerUnit))); };
    const int largest = pixels(style.fontSize);
    if (!style.bestFit) return layoutAt(codes, style, largest, pixelsPerUnit, box.x);
    // Binary search for the largest pixel size that fits; the smallest allowed otherwise.
    int lo = pixels(std::min(style.minFontSize, style.fontSize)), hi = largest;
    // Laid out before the search, so there is a result even if no size fits.
    TextLayout best = layoutAt(codes, style, lo, pixelsPerUnit, box.x);
    while (lo < hi) {
        // Rounds up so that lo = mid always advances: lo 10 and hi 11 try 11, while rounding down
        // would try 10 forever.
        const int mid = (lo + hi + 1) / 2;
        TextLayout trial = layoutAt(codes, style, mid, pixelsPerUnit, box.x);
        if (fits(trial, style, box)) {
            best = std::move(trial);
            lo = mid;
        } else {
            hi = mid - 1;
        }
    }
    return best;
}

}  // namespace engine::ui
