#pragma once
// Whether something is in view: boxes against the enabled cameras' clip volumes (a box is
// out of view only when all eight corners lie beyond one and the same plane).
#include "engine/core/Math.h"

namespace engine {

class Transform;

// Whether any enabled camera may see the world box, at the screen's aspect.
bool seenByAnyCamera(const Vec3& lo, const Vec3& hi);

// Whether a camera may see the cube of half size `radius` around the transform's
// position; always true for a radius of 0 or less (no culling asked for).
bool inSight(const Transform& transform, float radius);

}  // namespace engine
