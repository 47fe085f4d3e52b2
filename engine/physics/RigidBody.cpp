/*
 * Keeps the body's entry in the current world's physics in step with enabling and disabling, while
 * a flag tells the destructor whether removal is still due.
 */
#include "engine/physics/RigidBody.h"

#include "engine/core/World.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

RigidBody::~RigidBody() {
    if (registered_ && World::exists()) World::current().physics().remove(*this);
}

void RigidBody::onEnable() {
    World::current().physics().add(*this);
    registered_ = true;
}

void RigidBody::onDisable() {
    World::current().physics().remove(*this);
    registered_ = false;
}

}  // namespace engine
