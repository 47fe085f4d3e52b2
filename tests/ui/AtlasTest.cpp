#include <gtest/gtest.h>

#include <vector>

#include "engine/ui/Atlas.h"

namespace {

using engine::ui::AtlasPage;
using engine::ui::AtlasRegion;

// Top-left texel of a region on a 1024-square page.
glm::ivec2 corner(const AtlasRegion& r) { return glm::ivec2(r.uvMin * 1024.0f + 0.5f); }

AtlasRegion put(AtlasPage& page, int width, int height) {
    const std::vector<std::uint8_t> pixels(static_cast<size_t>(width) * height * AtlasPage::kChannels, 255);
    const auto region = page.insert(width, height, pixels.data());
    EXPECT_TRUE(region) << width << "x" << height;
    return region.value_or(AtlasRegion{});
}

// Glyphs of every size share pages with pictures: a short one fills the end of a row that
// a tall picture opened, rather than starting a row of its own further down.
TEST(AtlasPage, ShortPicturesFillTheEndsOfTallerRows) {
    AtlasPage page(1, 1024, 1024);
    const AtlasRegion tall = put(page, 600, 100);
    const AtlasRegion next = put(page, 600, 100);
    EXPECT_GT(corner(next).y, corner(tall).y + 100) << "no room beside the first: a row below";
    const AtlasRegion glyph = put(page, 300, 20);
    EXPECT_EQ(corner(glyph).y, corner(tall).y);
    EXPECT_GE(corner(glyph).x, corner(tall).x + 600);
    const AtlasRegion taller = put(page, 100, 150);
    EXPECT_EQ(corner(taller).y, corner(next).y) << "the last row grows: nothing lies below it";
}

TEST(AtlasPage, FullPageTakesNothingMore) {
    AtlasPage page(1, 64, 64);
    EXPECT_FALSE(page.insert(64, 8, std::vector<std::uint8_t>(64 * 8 * 4).data())) << "no room for the gap";
    put(page, 60, 40);
    EXPECT_FALSE(page.insert(60, 40, std::vector<std::uint8_t>(60 * 40 * 4).data()));
    put(page, 60, 16);
}

}  // namespace
