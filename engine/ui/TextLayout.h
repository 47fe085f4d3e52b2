#pragma once
// Breaking UTF-8 text into lines at a font pixel size, without drawing: words wrap at
// spaces, CJK text may break between any two characters (not before closing marks such
// as "，" or "。"), and best fit picks the largest size whose lines fit the box.
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"

namespace engine::ui {

struct TextStyle {
    int fontSize = 40;       // reference pixels (the em size)
    bool wrap = true;        // break lines to the box width
    bool bestFit = false;    // shrink down to minFontSize until the lines fit the box
    int minFontSize = 10;
    float lineSpacing = 1.0f;
    bool operator==(const TextStyle&) const = default;
};

struct PlacedGlyph {
    char32_t code = 0;
    int x = 0;        // pen position in pixels from the line's start
    int advance = 0;
    int line = 0;
};

struct TextLayout {
    int pixelSize = 0;          // the size glyphs are rasterised at
    float pixelsPerUnit = 1.0f; // font pixels per local unit (the canvas scale)
    int ascent = 0;             // pixels
    int lineHeight = 0;         // pixels, baseline to baseline
    std::vector<int> lineWidths;  // pixels of ink, trailing spaces left out
    std::vector<PlacedGlyph> glyphs;

    int lineCount() const { return static_cast<int>(lineWidths.size()); }
    // Widest line and all lines' height, in local units.
    Vec2 size() const;
};

// Invalid bytes become U+FFFD.
std::u32string decodeUtf8(std::string_view text);

// Lays text out for a box in local units, drawn at pixelsPerUnit screen pixels a unit.
TextLayout layoutText(std::string_view text, const TextStyle& style, Vec2 box, float pixelsPerUnit);

}  // namespace engine::ui
