/*
 * Keeps a collider registered with the physics world while it is enabled, and works out its world
 * box on demand. Shape setters only queue the slot for the next step, but bounds() compares its
 * inputs with the cache, so it gives the new box at once.
 */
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
    const Transform& t = transform();
    const std::uint32_t version = t.worldVersion();
    const Vec3 local = localSize();
    if (cache_.valid && cache_.version == version && cache_.center == center_ && cache_.size == local)
        return cache_.box;
    const Mat4& m = t.localToWorld();
    const Vec3 c = Vec3(m * Vec4(center_, 1.0f));
    // A 4 by 2 by 2 box at unit scale, turned 45° about y, reaches 0.707·2 + 0.707·1 ≈ 2.12 along
    // x.
    const Vec3 h = glm::abs(local) * 0.5f;
    // Extent of the turned, scaled box along each world axis.
    const Vec3 e = glm::abs(Vec3(m[0])) * h.x + glm::abs(Vec3(m[1])) * h.y + glm::abs(Vec3(m[2])) * h.z;
    cache_ = {{c - e, c + e}, version, center_, local, true};
    return cache_.box;
}

void Collider::setCenter(const Vec3& center) {
    center_ = center;
    changedShape();
}

void Collider::setSize(const Vec3& size) {
    size_ = size;
    changedShape();
}

void Collider::changedShape() {
    // Unregistered, slot_ is -1 and would index no entry.
    if (registered()) World::current().physics().markMoved(static_cast<std::uint32_t>(slot_));
}

void Collider::onEnable() { World::current().physics().add(*this); }

void Collider::onDisable() { World::current().physics().remove(*this); }

}  // namespace engine
