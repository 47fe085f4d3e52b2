#pragma once
// Vector maths used across the engine and the game: GLM with short aliases.
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/gtc/matrix_transform.hpp>

namespace engine {

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Vec4 = glm::vec4;
using Quat = glm::quat;
using Mat4 = glm::mat4;

inline const Vec3 kForward{0.0f, 0.0f, 1.0f};
inline const Vec3 kUp{0.0f, 1.0f, 0.0f};
inline const Vec3 kRight{1.0f, 0.0f, 0.0f};

// Rotation from Euler angles in degrees, applied Z, then X, then Y (yaw last), the
// convention the game's headings and tilts are written in.
// A turn about a unit axis; none for 0 degrees, which poses and headings are full of.
inline Quat turnAbout(float degrees, const Vec3& unitAxis) {
    return degrees == 0.0f ? Quat(1.0f, 0.0f, 0.0f, 0.0f) : glm::angleAxis(glm::radians(degrees), unitAxis);
}
inline Quat eulerDegrees(float x, float y, float z) {
    return turnAbout(y, kUp) * turnAbout(x, kRight) * turnAbout(z, kForward);
}
inline Quat eulerDegrees(const Vec3& e) { return eulerDegrees(e.x, e.y, e.z); }

// Euler angles in degrees (0..360) of a rotation, inverse of eulerDegrees.
Vec3 toEulerDegrees(const Quat& q);

// Wraps an angle in degrees into [0, 360).
float wrapDegrees(float degrees);

float moveTowards(float current, float target, float maxDelta);
Vec3 moveTowards(const Vec3& current, const Vec3& target, float maxDelta);
float lerpClamped(float a, float b, float t);
Vec3 lerpClamped(const Vec3& a, const Vec3& b, float t);

}  // namespace engine
