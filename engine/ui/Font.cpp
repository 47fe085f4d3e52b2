#include "engine/ui/Font.h"

#include <algorithm>

#include <SDL2/SDL_ttf.h>
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include "engine/core/Log.h"

namespace engine::ui {

struct Font::Size {
    int pixels = 0;
    FontMetrics metrics;
    std::unordered_map<char32_t, int> advances;
    std::unordered_map<char32_t, GlyphInfo> glyphs;
};

namespace {

struct Ink {
    int left, top, right, bottom;  // inclusive; right < left when blank
};

Ink inkBounds(const SDL_Surface& s) {
    Ink ink{s.w, s.h, -1, -1};
    for (int y = 0; y < s.h; ++y) {
        const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s.pixels) + y * s.pitch);
        for (int x = 0; x < s.w; ++x)
            if (row[x] >> 24) {
                ink = {std::min(ink.left, x), std::min(ink.top, y), std::max(ink.right, x), std::max(ink.bottom, y)};
            }
    }
    return ink;
}

// The ink as white with its coverage for alpha, inside a one-texel rim of transparent
// white: filtering at the glyph's edge then fades to transparent white, not black.
std::vector<std::uint8_t> whiteInk(const SDL_Surface& s, const Ink& ink) {
    const int width = ink.right - ink.left + 3, height = ink.bottom - ink.top + 3;
    std::vector<std::uint8_t> out(static_cast<size_t>(width) * height * 4, 255);
    for (size_t alpha = 3; alpha < out.size(); alpha += 4) out[alpha] = 0;
    for (int y = ink.top; y <= ink.bottom; ++y) {
        const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s.pixels) + y * s.pitch);
        std::uint8_t* to = &out[(static_cast<size_t>(y - ink.top + 1) * width + 1) * 4];
        for (int x = ink.left; x <= ink.right; ++x, to += 4) to[3] = static_cast<std::uint8_t>(row[x] >> 24);
    }
    return out;
}

// The glyph's own texels, inside the rim it was packed with.
AtlasRegion insideRim(AtlasRegion region) {
    if (const AtlasPage* page = atlasPage(region.texture)) {
        const Vec2 texel = Vec2(1.0f) / Vec2(page->width(), page->height());
        region.uvMin += texel;
        region.uvMax -= texel;
    }
    return region;
}

// The font file mapped into memory: every pixel size opens from it instead of reading the
// file again, and only the pages that glyphs are read from take memory.
std::span<const std::uint8_t> mapFile(const char* path) {
    const int fd = open(path, O_RDONLY | O_CLOEXEC);
    if (fd < 0) return {};
    struct stat info {};
    void* at = fstat(fd, &info) == 0 && info.st_size > 0
                   ? mmap(nullptr, static_cast<size_t>(info.st_size), PROT_READ, MAP_PRIVATE, fd, 0)
                   : MAP_FAILED;
    close(fd);
    if (at == MAP_FAILED) return {};
    return {static_cast<const std::uint8_t*>(at), static_cast<size_t>(info.st_size)};
}

}  // namespace

Font& Font::shared() {
    static Font font;
    return font;
}

Font::Font() {
    if (!TTF_WasInit() && TTF_Init() != 0) {
        log::error(std::string("ui: cannot start SDL_ttf: ") + TTF_GetError());
        return;
    }
    file_ = mapFile(kPath);
    if (!file_.empty()) face_ = TTF_OpenFontRW(SDL_RWFromConstMem(file_.data(), static_cast<int>(file_.size())), 1, 16);
    if (!face_) {
        const std::string why = file_.empty() ? "cannot read the file" : TTF_GetError();
        log::error(std::string("ui: cannot open the font ") + kPath + ": " + why + "; text is not drawn");
        return;
    }
    faceSize_ = 16;
    available_ = true;
}

Font::~Font() {
    if (face_) TTF_CloseFont(face_);
    if (TTF_WasInit()) TTF_Quit();
    if (!file_.empty()) munmap(const_cast<std::uint8_t*>(file_.data()), file_.size());
}

Font::Size* Font::size(int pixelSize) {
    if (!available_) return nullptr;
    pixelSize = std::clamp(pixelSize, 1, kMaxPixelSize);
    auto& slot = sizes_[pixelSize];
    if (slot) return slot.get();
    slot = std::make_unique<Size>();
    slot->pixels = pixelSize;
    TTF_Font* font = at(*slot);
    slot->metrics = {TTF_FontAscent(font), TTF_FontLineSkip(font)};
    return slot.get();
}

// The one open face, set to the size's pixels: sizes share it instead of each opening the
// font again (a face of this font holds half a megabyte of tables).
TTF_Font* Font::at(const Size& s) {
    if (faceSize_ != s.pixels && TTF_SetFontSize(face_, s.pixels) == 0) faceSize_ = s.pixels;
    return face_;
}

FontMetrics Font::metrics(int pixelSize) {
    Size* s = size(pixelSize);
    return s ? s->metrics : FontMetrics{};
}

int Font::advance(int pixelSize, char32_t code) {
    Size* s = size(pixelSize);
    if (!s) return 0;
    auto it = s->advances.find(code);
    if (it != s->advances.end()) return it->second;
    int minx = 0, maxx = 0, miny = 0, maxy = 0, adv = 0;
    if (TTF_GlyphMetrics32(at(*s), code, &minx, &maxx, &miny, &maxy, &adv) != 0) adv = 0;
    s->advances.emplace(code, adv);
    return adv;
}

const GlyphInfo& Font::glyph(int pixelSize, char32_t code) {
    static const GlyphInfo none;
    Size* s = size(pixelSize);
    if (!s) return none;
    auto it = s->glyphs.find(code);
    if (it == s->glyphs.end()) it = s->glyphs.emplace(code, rasterise(*s, code)).first;
    return it->second;
}

GlyphInfo Font::rasterise(Size& s, char32_t code) {
    GlyphInfo info;
    int minx = 0, maxx = 0, miny = 0, maxy = 0;
    TTF_Font* font = at(s);
    if (TTF_GlyphMetrics32(font, code, &minx, &maxx, &miny, &maxy, &info.advance) != 0) return info;
    SDL_Surface* rendered = TTF_RenderGlyph32_Blended(font, code, SDL_Color{255, 255, 255, 255});
    if (!rendered) return info;
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(rendered);
    if (!argb) return info;
    // The rendered cell starts at the line's top; the pen sits left of the ink by the
    // glyph's left bearing when that is negative.
    const Ink ink = inkBounds(*argb);
    if (ink.right >= ink.left) {
        const int penInCell = std::max(0, -minx);
        info.size = {ink.right - ink.left + 1, ink.bottom - ink.top + 1};
        info.offset = {ink.left - penInCell, s.metrics.ascent - ink.top};
        info.region = insideRim(packPicture(info.size.x + 2, info.size.y + 2, whiteInk(*argb, ink).data()));
    }
    SDL_FreeSurface(argb);
    return info;
}

}  // namespace engine::ui
