#pragma once
// Where a frame differs from the one drawn before it, in frame pixels (origin bottom-left,
// as GL's): a few rectangles, or the whole frame. A frame kept from the last one only
// needs these parts drawn again.
#include <cstddef>
#include <cstdint>
#include <vector>

#include <glm/vec2.hpp>

namespace engine {

struct PixelRect {
    glm::ivec2 min{0}, max{0};  // max is one past the last pixel

    // Every pixel a shape within min..max (fractional pixels) can touch: whole pixels
    // and a pixel's margin, for the edge pixels of triangles.
    static PixelRect covering(glm::vec2 min, glm::vec2 max);

    bool empty() const { return max.x <= min.x || max.y <= min.y; }
    std::int64_t area() const;
    PixelRect united(const PixelRect& other) const;
    PixelRect clipped(glm::ivec2 size) const;  // to a frame of that size
    PixelRect intersected(const PixelRect& other) const;
    bool overlaps(const PixelRect& other) const;
    bool operator==(const PixelRect&) const = default;
};

class Damage {
public:
    // Parts drawn again are merged down to this many (each costs a pass over the scene).
    static constexpr std::size_t kMostParts = 4;

    void addAll() { all_ = true; }
    void add(const PixelRect& rect);
    bool all() const { return all_; }
    bool none() const { return !all_ && rects_.empty(); }

    // The parts to draw in a frame of `size`: clipped, overlapping ones merged, at most
    // kMostParts; the whole frame as one part when all() or when they cover most of it.
    std::vector<PixelRect> parts(glm::ivec2 size) const;

private:
    bool all_ = false;
    std::vector<PixelRect> rects_;
};

}  // namespace engine
