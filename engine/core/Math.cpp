#include "engine/core/Math.h"

#include <algorithm>
#include <cmath>

namespace engine {

float wrapDegrees(float degrees) {
    float d = std::fmod(degrees, 360.0f);
    if (d < 0.0f) d += 360.0f;
    if (d >= 360.0f) d -= 360.0f;
    return d;
}

namespace {
// Like wrapDegrees, but a hair below 360 reads 0, so a heading of 0 never shows as 359.9999.
float wrapAngle(float radians) {
    const float d = wrapDegrees(glm::degrees(radians));
    return d > 360.0f - 1e-3f ? 0.0f : d;
}
}  // namespace

Vec3 toEulerDegrees(const Quat& q) {
    // Decompose R = Ry * Rx * Rz from the rotated basis vectors.
    const glm::mat3 m = glm::mat3_cast(glm::normalize(q));
    const Vec3 f = m[2];  // rotated forward
    const Vec3 u = m[1];  // rotated up
    const Vec3 r = m[0];  // rotated right
    const float sx = std::clamp(-f.y, -1.0f, 1.0f);
    float x = std::asin(sx);
    float y, z;
    if (std::abs(sx) < 0.999999f) {
        y = std::atan2(f.x, f.z);
        z = std::atan2(r.y, u.y);
    } else {  // gimbal lock: put everything into yaw
        y = std::atan2(-r.z, r.x);
        z = 0.0f;
    }
    return {wrapAngle(x), wrapAngle(y), wrapAngle(z)};
}

float moveTowards(float current, float target, float maxDelta) {
    if (std::abs(target - current) <= maxDelta) return target;
    return current + (target > current ? maxDelta : -maxDelta);
}

Vec3 moveTowards(const Vec3& current, const Vec3& target, float maxDelta) {
    const Vec3 d = target - current;
    const float len = glm::length(d);
    if (len <= maxDelta || len == 0.0f) return target;
    return current + d / len * maxDelta;
}

float lerpClamped(float a, float b, float t) { return a + (b - a) * std::clamp(t, 0.0f, 1.0f); }

Vec3 lerpClamped(const Vec3& a, const Vec3& b, float t) { return a + (b - a) * std::clamp(t, 0.0f, 1.0f); }

}  // namespace engine
