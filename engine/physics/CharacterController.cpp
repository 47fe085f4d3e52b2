/*
 * Moves a box through the physics world's solids and records the move, so the next step can sweep
 * it for trigger contacts.
 */
#include "engine/physics/CharacterController.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

CharacterController::~CharacterController() {
    // Bodies are reference counted; isBody_ makes sure this controller gives its one reference
    // back once, here or in onDisable.
    if (isBody_ && World::exists()) World::current().physics().removeBody(gameObject());
}

void CharacterController::onEnable() {
    Collider::onEnable();
    World::current().physics().addBody(gameObject());
    isBody_ = true;
}

void CharacterController::onDisable() {
    Collider::onDisable();
    World::current().physics().removeBody(gameObject());
    isBody_ = false;
}

unsigned CharacterController::move(const Vec3& motion) {
    PhysicsWorld& physics = World::current().physics();
    const Vec3 from = transform().position();
    PhysicsWorld::MoveResult result{motion, CollidedNone};
    // Without the slide the full motion stands with CollidedNone, so isGrounded() turns false.
    if (detectCollisions && registered()) result = physics.slide(bounds(), gameObject(), motion);
    transform().setPosition(from + result.moved);
    physics.noteMove(gameObject(), from, from + result.moved);
    flags_ = result.flags;
    return flags_;
}

}  // namespace engine
