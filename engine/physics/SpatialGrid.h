#pragma once
// Broad phase: a uniform grid of cubic cells kept in a hash map, so only cells that hold
// something cost memory. Boxes that would cover too many cells go to a short list that
// every query visits instead.
#include <cmath>
#include <cstdint>
#include <limits>
#include <unordered_map>
#include <vector>

#include "engine/physics/Aabb.h"

namespace engine {

class SpatialGrid {
public:
    // The cells a box covers, inclusive.
    struct Range {
        glm::ivec3 lo{0};
        glm::ivec3 hi{-1};
        bool operator==(const Range&) const = default;
    };

    explicit SpatialGrid(float cellSize) : cellSize_(cellSize), inverseCellSize_(1.0f / cellSize) {}

    Range rangeOf(const Aabb& box) const;
    void insert(std::uint32_t item, const Range& range);
    void remove(std::uint32_t item, const Range& range);

    // Calls fn(item) for every item in a cell of the range, and every oversized item.
    // An item that covers several cells is reported once per cell.
    template <class Fn>
    void query(const Range& range, Fn&& fn) const;

    // Walks the cells a ray crosses, nearest first, calling visit(items, distance to the
    // cell) until it returns false or the ray is longer than maxDistance. Returns false
    // when the ray would cross too many cells to be worth walking.
    template <class Visit>
    bool walkRay(const Vec3& origin, const Vec3& dir, float maxDistance, Visit&& visit) const;

    template <class Fn>
    void forEachOversized(Fn&& fn) const {
        for (std::uint32_t item : oversized_) fn(item);
    }

private:
    static constexpr std::int64_t kMaxCellsPerItem = 256;
    static constexpr int kAxisBits = 21;
    static constexpr int kAxisLimit = (1 << (kAxisBits - 1)) - 1;

    struct KeyHash {
        size_t operator()(std::uint64_t k) const {
            k ^= k >> 31;
            k *= 0x7fb5d329728ea185ULL;
            k ^= k >> 27;
            return static_cast<size_t>(k);
        }
    };
    using Cells = std::unordered_map<std::uint64_t, std::vector<std::uint32_t>, KeyHash>;

    // In 64 bits on every target: a box across the whole grid covers about 2^63 cells.
    static std::int64_t cellCount(const Range& r);
    static std::uint64_t key(const glm::ivec3& c);
    static glm::ivec3 unkey(std::uint64_t k);
    int cellIndex(float coordinate) const;
    glm::ivec3 cellOf(const Vec3& p) const;
    const std::vector<std::uint32_t>* cell(const glm::ivec3& c) const;

    float cellSize_;
    float inverseCellSize_;
    Cells cells_;
    std::vector<std::uint32_t> oversized_;
};

template <class Fn>
void SpatialGrid::query(const Range& range, Fn&& fn) const {
    for (std::uint32_t item : oversized_) fn(item);
    if (cellCount(range) > static_cast<std::int64_t>(cells_.size())) {
        // Cheaper to look at every occupied cell than at every cell of the range.
        for (const auto& [k, items] : cells_) {
            const glm::ivec3 c = unkey(k);
            if (glm::all(glm::greaterThanEqual(c, range.lo)) && glm::all(glm::lessThanEqual(c, range.hi)))
                for (std::uint32_t item : items) fn(item);
        }
        return;
    }
    for (int x = range.lo.x; x <= range.hi.x; ++x)
        for (int y = range.lo.y; y <= range.hi.y; ++y)
            for (int z = range.lo.z; z <= range.hi.z; ++z)
                if (const auto* items = cell({x, y, z}))
                    for (std::uint32_t item : *items) fn(item);
}

template <class Visit>
bool SpatialGrid::walkRay(const Vec3& origin, const Vec3& dir, float maxDistance, Visit&& visit) const {
    constexpr float kInf = std::numeric_limits<float>::infinity();
    const float span = maxDistance / cellSize_;
    if (!(span < 4096.0f)) return false;
    glm::ivec3 c = cellOf(origin);
    glm::ivec3 step{0};
    Vec3 next{kInf}, delta{kInf};
    for (int k = 0; k < 3; ++k) {
        if (dir[k] == 0.0f) continue;
        step[k] = dir[k] > 0.0f ? 1 : -1;
        const float boundary = static_cast<float>(c[k] + (dir[k] > 0.0f ? 1 : 0)) * cellSize_;
        next[k] = (boundary - origin[k]) / dir[k];
        delta[k] = cellSize_ / std::abs(dir[k]);
    }
    float reached = 0.0f;
    const int maxCells = 3 * static_cast<int>(span) + 3;
    for (int n = 0; n < maxCells && reached <= maxDistance; ++n) {
        if (const auto* items = cell(c))
            if (!visit(*items, reached)) return true;
        int k = next.x < next.y ? (next.x < next.z ? 0 : 2) : (next.y < next.z ? 1 : 2);
        reached = next[k];
        c[k] += step[k];
        next[k] += delta[k];
    }
    return true;
}

}  // namespace engine
