#pragma once
// Whether something is in view: boxes against a camera's clip volume, as the renderer's
// culling sees them.
#include "engine/core/Math.h"

namespace engine {

// Whether any part of the world box may lie inside the clip volume: a box is outside only
// when all eight corners lie beyond one and the same plane.
bool boxInView(const Mat4& viewProjection, const Vec3& lo, const Vec3& hi);

class Transform;

// Whether any enabled camera may see the world box, at the screen's aspect.
bool seenByAnyCamera(const Vec3& lo, const Vec3& hi);

// Whether a camera may see the cube of half size `radius` around the transform's
// position; always true for a radius of 0 or less (no culling asked for).
bool inSight(const Transform& transform, float radius);

}  // namespace engine
