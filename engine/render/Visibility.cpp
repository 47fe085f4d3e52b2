/*
 * Culls world-space boxes against the enabled cameras, stopping at the first that may see one; a
 * transform with a radius is first turned into a box.
 */
#include "engine/render/Visibility.h"

#include <array>

#include "engine/core/Transform.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"

namespace engine {
namespace {

bool boxInView(const Mat4& viewProjection, const Vec3& lo, const Vec3& hi) {
    std::array<Vec4, 8> corners;
    for (int i = 0; i < 8; ++i)
        corners[static_cast<size_t>(i)] =
            viewProjection * Vec4(i & 1 ? hi.x : lo.x, i & 2 ? hi.y : lo.y, i & 4 ? hi.z : lo.z, 1.0f);
    for (int axis = 0; axis < 3; ++axis)
        for (float side : {-1.0f, 1.0f}) {
            bool allOutside = true;
            // Compares with w instead of dividing by it, so corners behind the eye need no special
            // case: x = 3, w = 2 is beyond the right plane, as 3 > 2.
            for (const Vec4& c : corners) allOutside = allOutside && side * c[axis] > c.w;
            if (allOutside) return false;
        }
    // May keep a box that is really out of view, near a frustum edge for instance, but never drops
    // a visible one.
    return true;
}

}  // namespace

bool seenByAnyCamera(const Vec3& lo, const Vec3& hi) {
    const float aspect = static_cast<float>(Screen::width()) / static_cast<float>(Screen::height());
    for (const Camera* camera : Camera::enabledCameras())
        if (boxInView(camera->viewProjection(aspect), lo, hi)) return true;
    return false;
}

bool inSight(const Transform& transform, float radius) {
    if (radius <= 0.0f) return true;
    const Vec3 at = transform.position();
    return seenByAnyCamera(at - Vec3(radius), at + Vec3(radius));
}

}  // namespace engine
