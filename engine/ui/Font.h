#pragma once
// The game's one font (Latin and CJK in one file), opened at each pixel size that text
// is drawn at, so text is rasterised at the size it appears on screen and stays crisp.
// Glyphs go into the shared atlas pages as white with their coverage for alpha.
#include <cstdint>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <unordered_map>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/ui/Atlas.h"

struct _TTF_Font;
typedef struct _TTF_Font TTF_Font;

namespace engine::ui {

struct GlyphInfo {
    int advance = 0;        // pixels the pen moves after this glyph
    glm::ivec2 offset{0};   // bitmap's top-left from the pen on the baseline, y up
    glm::ivec2 size{0};     // bitmap pixels; zero for blanks
    AtlasRegion region;
};

struct FontMetrics {
    int ascent = 0;    // baseline to the top of the line, pixels
    int lineSkip = 0;  // baseline to baseline
};

class Font {
public:
    static constexpr const char* kPath = "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc";
    static constexpr int kMaxPixelSize = 512;

    // The shared font, opened at first use; reports once when the file cannot be read.
    static Font& shared();
    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    bool available() const { return available_; }
    FontMetrics metrics(int pixelSize);
    // Pen advance only, without rasterising.
    int advance(int pixelSize, char32_t code);
    // The glyph, rasterised into the atlas on first use.
    const GlyphInfo& glyph(int pixelSize, char32_t code);

private:
    struct Size;
    Font();
    Size* size(int pixelSize);
    TTF_Font* at(const Size& size);
    GlyphInfo rasterise(Size& size, char32_t code);

    bool available_ = false;
    TTF_Font* face_ = nullptr;  // one face for every size; see at()
    int faceSize_ = 0;
    std::span<const std::uint8_t> file_;  // the font file, mapped; open sizes read from it
    std::map<int, std::unique_ptr<Size>> sizes_;
};

}  // namespace engine::ui
