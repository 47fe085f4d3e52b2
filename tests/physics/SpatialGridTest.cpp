#include <gtest/gtest.h>

#include <climits>
#include <vector>

#include "engine/physics/SpatialGrid.h"

namespace engine {
namespace {

std::vector<std::uint32_t> oversized(const SpatialGrid& grid) {
    std::vector<std::uint32_t> items;
    grid.forEachOversized([&](std::uint32_t item) { items.push_back(item); });
    return items;
}

// Boxes whose cell count wraps a 32-bit count (the plane goes negative there) or even a
// 32-bit cell index; each must be kept on the oversized list, never walked cell by cell.
TEST(SpatialGrid, BoxesAcrossTheWholeGridAreHeldAsOversized) {
    SpatialGrid grid(4.0f);
    constexpr float kFar = 1e30f;
    const SpatialGrid::Range cases[] = {
        grid.rangeOf({Vec3(-kFar), Vec3(kFar)}),                      // every cell
        grid.rangeOf({{-kFar, 0.0f, -kFar}, {kFar, 1.0f, kFar}}),     // a ground plane
        grid.rangeOf({{0.0f, 0.0f, -kFar}, {1.0f, 1.0f, kFar}}),      // a road along z
        {glm::ivec3(INT_MIN), glm::ivec3(INT_MAX)},                   // every index an int holds
    };
    for (std::uint32_t item = 0; item < std::size(cases); ++item) {
        SCOPED_TRACE(item);
        grid.insert(item, cases[item]);
        EXPECT_EQ(oversized(grid), std::vector<std::uint32_t>{item});

        std::vector<std::uint32_t> found;
        grid.query(grid.rangeOf({Vec3(0.0f), Vec3(1.0f)}), [&](std::uint32_t i) { found.push_back(i); });
        EXPECT_EQ(found, std::vector<std::uint32_t>{item});

        grid.remove(item, cases[item]);
        EXPECT_TRUE(oversized(grid).empty());
    }
}

TEST(SpatialGrid, SmallBoxesGoInCellsAndLeaveNoneBehind) {
    SpatialGrid grid(4.0f);
    const auto range = grid.rangeOf({{-1.0f, 0.0f, 0.0f}, {1.0f, 1.0f, 1.0f}});  // two cells
    grid.insert(7, range);
    EXPECT_TRUE(oversized(grid).empty());
    std::vector<std::uint32_t> found;
    grid.query(range, [&](std::uint32_t i) { found.push_back(i); });
    EXPECT_EQ(found, (std::vector<std::uint32_t>{7, 7}));  // once per cell

    grid.remove(7, range);
    found.clear();
    grid.query(range, [&](std::uint32_t i) { found.push_back(i); });
    EXPECT_TRUE(found.empty());
}

}  // namespace
}  // namespace engine
