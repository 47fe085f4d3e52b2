/*
 * Turns a text's key or literal into words, lays them out and emits one textured quad per glyph
 * that has pixels. populate() gets the words from shown(), then runs addGlyphs() once per layer,
 * and each run asks layout() for the lines. Words and lines are kept in mutable caches that the
 * const methods refill when their inputs change.
 */
#include "engine/ui/Text.h"

#include <cmath>

#include "engine/ui/DrawList.h"
#include "engine/ui/Font.h"
#include "engine/ui/Strings.h"

namespace engine::ui {

Text::Text(std::string text, int fontSize, Vec4 color) : Text() {
    this->text = std::move(text);
    this->fontSize = fontSize;
    this->color = color;
}

void Text::say(std::string key, std::vector<std::string> args) {
    this->key = std::move(key);
    this->args = std::move(args);
    compose_ = nullptr;
}

// The placeholder key is non-empty so that shown() does not fall back to text. Clearing lookedKey_
// makes the next shown() call the new function: two composed texts in a row have the same key and
// the same empty args.
void Text::sayWith(std::function<std::string()> compose) {
    key = "(composed)";
    args.clear();
    compose_ = std::move(compose);
    lookedKey_.clear();
}

const std::string& Text::shown() const {
    if (key.empty()) return text;
    // An empty result counts as not looked up, so it is fetched again on every call.
    if (key != lookedKey_ || args != lookedArgs_ || lookedIn_ != languageGeneration() || looked_.empty()) {
        looked_ = compose_ ? compose_() : tr(key, args);
        lookedKey_ = key;
        lookedArgs_ = args;
        lookedIn_ = languageGeneration();
    }
    return looked_;
}

TextStyle Text::style() const { return {fontSize, wrap, bestFit, minFontSize, lineSpacing}; }

const TextLayout& Text::layout(const Placement& placement) const {
    const TextStyle now = style();
    const Vec2 box = placement.rect.size();
    const std::string& words = shown();
    // The key holds the canvas scale but not placement.scale, so a scale tween reuses the lines
    // instead of breaking them again each frame.
    const bool same = cacheKey_ && cacheKey_->text == words && cacheKey_->style == now && cacheKey_->box == box &&
                      cacheKey_->pixelsPerUnit == placement.canvasScale;
    if (!same) {
        cache_ = layoutText(words, now, box, placement.canvasScale);
        cacheKey_ = CacheKey{words, now, box, placement.canvasScale};
    }
    return cache_;
}

void Text::populate(DrawList& list, const Placement& placement) const {
    if (shown().empty()) return;
    const Vec4 fill = drawColor();
    // Layers go back to front: shadow, eight outline copies, fill. Shadow and outline alpha is
    // multiplied by the fill's, so a 0.5 shadow under a 0.5 fill draws at 0.25 and they fade
    // together.
    if (shadow) addGlyphs(list, placement, shadow->offset * placement.scale, shadow->color * Vec4(1, 1, 1, fill.a));
    if (outline) {
        const Vec4 c = outline->color * Vec4(1, 1, 1, fill.a);
        for (int dx = -1; dx <= 1; ++dx)
            for (int dy = -1; dy <= 1; ++dy)
                if (dx || dy) addGlyphs(list, placement, Vec2(dx, dy) * outline->width * placement.scale, c);
    }
    addGlyphs(list, placement, Vec2(0.0f), fill);
}

void Text::addGlyphs(DrawList& list, const Placement& placement, Vec2 shift, const Vec4& color) const {
    const TextLayout& l = layout(placement);
    const float ppu = l.pixelsPerUnit;
    const Rect& r = placement.rect;
    const Vec2 align = alignmentFactors(alignment);
    const float blockHeight = static_cast<float>(l.lineCount() * l.lineHeight) / ppu;
    // The spare height is shared out by align.y: a 40 unit block in a 100 unit rect at 0.5 starts
    // 30 below the top edge.
    const float top = r.max.y - (r.size().y - blockHeight) * (1.0f - align.y);
    // Font pixels to screen pixels: 1 unless a local scale (a tween) is applied.
    const Vec2 k = placement.scale / placement.canvasScale;
    Font& font = Font::shared();
    for (const PlacedGlyph& g : l.glyphs) {
        const GlyphInfo& info = font.glyph(l.pixelSize, g.code);
        if (info.size.x == 0) continue;
        const float lineWidth = static_cast<float>(l.lineWidths[g.line]) / ppu;
        const Vec2 lineStart{r.min.x + (r.size().x - lineWidth) * align.x,
                             top - static_cast<float>(l.ascent + g.line * l.lineHeight) / ppu};
        // Lines start on whole pixels, so unscaled glyphs land texel for pixel.
        const Vec2 origin = glm::round(placement.toScreen(lineStart)) + shift;
        const Vec2 topLeft = origin + Vec2(g.x + info.offset.x, info.offset.y) * k;
        const Vec2 bottomRight = topLeft + Vec2(info.size.x, -info.size.y) * k;
        // Screen y points up, so bottomRight has the smaller y; min and max restore the corner
        // order.
        const Rect quad{glm::min(topLeft, bottomRight), glm::max(topLeft, bottomRight)};
        list.addQuad(info.region.texture, quad, info.region.uvMin, info.region.uvMax, color);
    }
}

}  // namespace engine::ui
