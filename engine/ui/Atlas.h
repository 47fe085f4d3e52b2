#pragma once
// Pictures packed into textures kept in memory: glyphs of each font size and the
// sprites drawn in code. Pages live for the whole run; the GL pass uploads a page again
// whenever its version moves on.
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

class AtlasPage {
public:
    AtlasPage(std::uint32_t id, int width, int height, int channels);

    // Copies a picture (rows top first, `channels` bytes a pixel) into free space, with a
    // transparent gap around it so filtering never bleeds; nothing when the page is full.
    std::optional<AtlasRegion> insert(int width, int height, const std::uint8_t* pixels);

    std::uint32_t id() const { return id_; }
    int width() const { return width_; }
    int height() const { return height_; }
    int channels() const { return channels_; }  // 1: coverage only, 4: RGBA
    const std::vector<std::uint8_t>& pixels() const { return pixels_; }
    std::uint32_t version() const { return version_; }

private:
    static constexpr int kGap = 2;
    std::uint32_t id_;
    int width_, height_, channels_;
    std::vector<std::uint8_t> pixels_;
    int shelfX_ = kGap, shelfY_ = kGap, shelfHeight_ = 0;
    std::uint32_t version_ = 1;
};

// Makes a page; ids count up from 1 (0 is never a page).
AtlasPage& newAtlasPage(int width, int height, int channels);
const AtlasPage* atlasPage(std::uint32_t id);

}  // namespace engine::ui
