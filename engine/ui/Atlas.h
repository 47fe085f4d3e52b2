#pragma once
// Pictures packed into RGBA textures kept in memory: the sprites drawn in code and the
// glyphs of every font size, side by side, so the UI draws with one texture format.
// Pages live for the whole run. Each picture put in is a patch that the GL pass uploads
// on its own, so a new glyph costs its own texels, not the page.
#include <cstdint>
#include <optional>
#include <vector>

#include "engine/core/Math.h"

namespace engine::ui {

// A packed picture: the page's texture id and its corners in texture coordinates, with
// v = 0 at the picture's top row.
struct AtlasRegion {
    std::uint32_t texture = 0;
    Vec2 uvMin{0.0f};
    Vec2 uvMax{0.0f};
};

// Texels of a page, counted from its top-left corner.
struct AtlasRect {
    int x = 0, y = 0, width = 0, height = 0;
};

class AtlasPage {
public:
    // One picture as it went in: the page version it made, where it lies and, once the page
    // keeps no copy of its own, its pixels (rows top first).
    struct Patch {
        std::uint32_t version = 0;
        AtlasRect rect;
        std::vector<std::uint8_t> pixels;
    };

    static constexpr int kChannels = 4;

    AtlasPage(std::uint32_t id, int width, int height);

    // Copies an RGBA picture (rows top first) into free space, with a transparent gap
    // around it so filtering never bleeds; nothing when the page is full.
    std::optional<AtlasRegion> insert(int width, int height, const std::uint8_t* pixels);

    std::uint32_t id() const { return id_; }
    int width() const { return width_; }
    int height() const { return height_; }
    // The whole page; empty once uploaded when pages keep no copy.
    const std::vector<std::uint8_t>& pixels() const { return pixels_; }
    std::uint32_t version() const { return version_; }
    // Patches newer than what a texture was last given; see uploaded().
    const std::vector<Patch>& patches() const { return patches_; }
    // The pixels of a rect, rows top first, from the page or from the patch that filled it.
    std::vector<std::uint8_t> texels(const Patch& patch) const;
    // A texture now holds the page as of `version`. Where pages keep no copy, the page's
    // pixels and the patches up to it are let go: the texture is their only copy.
    void uploaded(std::uint32_t version);

    // Whether pages keep their pixels once uploaded (the default: any later GL context can
    // then be given them). A program that draws with one context for its whole life turns
    // it off and saves a copy of every page.
    static void keepPixelsAfterUpload(bool keep);

private:
    static constexpr int kGap = 2;
    struct Shelf {
        int y, height, x;  // x: where its next picture goes
    };

    Shelf* shelfFor(int width, int height);

    std::uint32_t id_;
    int width_, height_;
    std::vector<std::uint8_t> pixels_;
    std::vector<Patch> patches_;
    std::vector<Shelf> shelves_;
    std::uint32_t version_ = 1;
};

// Packs an RGBA picture (rows top first) into the shared pages, opening another when the
// last is full; an empty region (texture 0) when it is larger than a page.
AtlasRegion packPicture(int width, int height, const std::uint8_t* rgba);
// Page ids count up from 1 (0 is never a page).
// Null for an id no page has; pages only ever change through their GL pass.
AtlasPage* atlasPage(std::uint32_t id);

}  // namespace engine::ui
