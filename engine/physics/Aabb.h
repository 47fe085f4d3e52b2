#pragma once
// Axis-aligned box in world space, the one shape of the physics layer.
#include <algorithm>

#include "engine/core/Math.h"

namespace engine {

struct Aabb {
    Vec3 min{0.0f};
    Vec3 max{0.0f};

    Vec3 center() const { return (min + max) * 0.5f; }
    Vec3 halfSize() const { return (max - min) * 0.5f; }
    Aabb moved(const Vec3& by) const { return {min + by, max + by}; }
    Aabb united(const Aabb& o) const { return {glm::min(min, o.min), glm::max(max, o.max)}; }
    // Boxes that only touch do not overlap: a body resting on a floor is not inside it.
    bool overlaps(const Aabb& o) const {
        return min.x < o.max.x && o.min.x < max.x && min.y < o.max.y && o.min.y < max.y &&
               min.z < o.max.z && o.min.z < max.z;
    }
    bool operator==(const Aabb&) const = default;
};

}  // namespace engine
