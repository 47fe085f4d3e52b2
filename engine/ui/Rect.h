#pragma once
// Axis-aligned rectangles and the mapping of an object's local UI units to screen pixels.
// Screen pixels have their origin at the bottom-left and y up, like the GL viewport.
#include <algorithm>

#include "engine/core/Math.h"

namespace engine::ui {

struct Rect {
    Vec2 min{0.0f};
    Vec2 max{0.0f};

    Vec2 size() const { return max - min; }
    Vec2 center() const { return (min + max) * 0.5f; }
    bool empty() const { return max.x <= min.x || max.y <= min.y; }
    // Half-open, so two touching rects never both contain a point.
    bool contains(Vec2 p) const { return p.x >= min.x && p.x < max.x && p.y >= min.y && p.y < max.y; }
    Rect intersect(const Rect& o) const { return {glm::max(min, o.min), glm::min(max, o.max)}; }
    bool operator==(const Rect&) const = default;
};

// Where an object's rect lies and how its local units map to the screen: a scale and an
// offset per axis (UI objects do not rotate).
struct Placement {
    Rect rect;                // in the object's local units (reference pixels of its canvas)
    Vec2 scale{1.0f};         // screen pixels per local unit, local scales included
    Vec2 offset{0.0f};
    float canvasScale = 1.0f; // screen pixels per reference pixel, without local scales

    Vec2 toScreen(Vec2 local) const { return local * scale + offset; }
    Rect screenRect() const {
        const Vec2 a = toScreen(rect.min), b = toScreen(rect.max);
        return {glm::min(a, b), glm::max(a, b)};
    }
};

}  // namespace engine::ui
