/*
 * Maps boxes to ranges of integer cells, packs a cell's coordinates into one 64-bit key and files
 * item numbers under those keys. Insertion and removal choose between the hash map and the
 * oversized list from the range alone, so an item must be removed with the same range it was
 * inserted with.
 */
#include "engine/physics/SpatialGrid.h"

#include <algorithm>

namespace engine {

int SpatialGrid::cellIndex(float coordinate) const {
    // A NaN fails the first comparison below, and the negation then sends it to -kAxisLimit before
    // the cast to int, which would be undefined for it.
    const float c = coordinate * inverseCellSize_;
    // Clamped so far-away or broken coordinates still make a valid key.
    if (!(c > -kAxisLimit)) return -kAxisLimit;
    if (!(c < kAxisLimit)) return kAxisLimit;
    const int truncated = static_cast<int>(c);
    // The cast rounds toward zero, so negative fractions need one less: -2.5 truncates to -2 and
    // gives -3, while -2.0 stays -2.
    return c < static_cast<float>(truncated) ? truncated - 1 : truncated;  // floor
}

glm::ivec3 SpatialGrid::cellOf(const Vec3& p) const { return {cellIndex(p.x), cellIndex(p.y), cellIndex(p.z)}; }

SpatialGrid::Range SpatialGrid::rangeOf(const Aabb& box) const { return {cellOf(box.min), cellOf(box.max)}; }

std::int64_t SpatialGrid::cellCount(const Range& r) {
    constexpr std::int64_t kMost = std::numeric_limits<std::int64_t>::max();
    std::int64_t count = 1;
    for (int k = 0; k < 3; ++k) {
        const std::int64_t n = std::int64_t{r.hi[k]} - r.lo[k] + 1;  // up to 2^32
        // A default Range has hi one below lo and counts as zero cells.
        if (n <= 0) return 0;
        count = count > kMost / n ? kMost : count * n;  // saturates instead of wrapping
    }
    return count;
}

std::uint64_t SpatialGrid::key(const glm::ivec3& c) {
    constexpr std::uint64_t mask = (1ULL << kAxisBits) - 1;
    // The offset maps -kAxisLimit..kAxisLimit to 0..2^21 - 2, so a part is never negative and
    // three of them fill 63 bits without overlapping.
    auto part = [](int v) { return static_cast<std::uint64_t>(v + kAxisLimit) & mask; };
    return part(c.x) | part(c.y) << kAxisBits | part(c.z) << (2 * kAxisBits);
}

glm::ivec3 SpatialGrid::unkey(std::uint64_t k) {
    constexpr std::uint64_t mask = (1ULL << kAxisBits) - 1;
    auto part = [&](int shift) { return static_cast<int>((k >> shift) & mask) - kAxisLimit; };
    return {part(0), part(kAxisBits), part(2 * kAxisBits)};
}

const std::vector<std::uint32_t>* SpatialGrid::cell(const glm::ivec3& c) const {
    auto it = cells_.find(key(c));
    return it == cells_.end() ? nullptr : &it->second;
}

void SpatialGrid::insert(std::uint32_t item, const Range& range) {
    if (cellCount(range) > kMaxCellsPerItem) {
        oversized_.push_back(item);
        return;
    }
    for (int x = range.lo.x; x <= range.hi.x; ++x)
        for (int y = range.lo.y; y <= range.hi.y; ++y)
            for (int z = range.lo.z; z <= range.hi.z; ++z) cells_[key({x, y, z})].push_back(item);
}

namespace {
// Fills the gap with the last item instead of shifting the rest, so the order inside a cell is not
// kept. An absent item is ignored.
void eraseItem(std::vector<std::uint32_t>& items, std::uint32_t item) {
    auto it = std::find(items.begin(), items.end(), item);
    if (it == items.end()) return;
    *it = items.back();
    items.pop_back();
}
}  // namespace

void SpatialGrid::remove(std::uint32_t item, const Range& range) {
    if (cellCount(range) > kMaxCellsPerItem) {
        eraseItem(oversized_, item);
        return;
    }
    for (int x = range.lo.x; x <= range.hi.x; ++x)
        for (int y = range.lo.y; y <= range.hi.y; ++y)
            for (int z = range.lo.z; z <= range.hi.z; ++z) {
                auto it = cells_.find(key({x, y, z}));
                if (it == cells_.end()) continue;
                eraseItem(it->second, item);
                // Empty cells go, so a long run does not leave a trail of them behind.
                if (it->second.empty()) cells_.erase(it);
            }
}

}  // namespace engine
