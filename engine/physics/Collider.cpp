#include "engine/physics/Collider.h"

#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

Collider::~Collider() {
    // Objects freed with their world skip onDisable; make sure the world forgets us.
    if (registered() && World::exists()) World::current().physics().remove(*this);
}

Aabb Collider::bounds() const {
    const Mat4& m = transform().localToWorld();
    const Vec3 c = Vec3(m * Vec4(center, 1.0f));
    const Vec3 h = glm::abs(localSize()) * 0.5f;
    // Extent of the turned, scaled box along each world axis.
    const Vec3 e = glm::abs(Vec3(m[0])) * h.x + glm::abs(Vec3(m[1])) * h.y + glm::abs(Vec3(m[2])) * h.z;
    return {c - e, c + e};
}

void Collider::onEnable() { World::current().physics().add(*this); }

void Collider::onDisable() { World::current().physics().remove(*this); }

}  // namespace engine
