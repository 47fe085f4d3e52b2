#pragma once
// A solid, upright box that moves only when told to: move() slides it along solid boxes
// axis by axis and reports which sides it hit. Its box is 2·radius wide and deep and
// `height` tall around its center (the inherited size is not used; the box of a moving body
// is read at every step). Its object and all
// objects under it form one moving body for trigger contacts.
#include "engine/physics/Collider.h"

namespace engine {

// Which sides of a moving box met a solid during a move.
enum CollisionFlags : unsigned {
    CollidedNone = 0,
    CollidedSides = 1u << 0,
    CollidedAbove = 1u << 1,
    CollidedBelow = 1u << 2,
};

class CharacterController : public Collider {
public:
    float height = 2.0f;
    float radius = 0.5f;
    // When off, move() passes through solids (and reports no collisions), and other bodies
    // pass through this one. Trigger contacts go on.
    bool detectCollisions = true;

    ~CharacterController() override;

    // Moves the object by a world-space motion; returns the collision flags of this move.
    unsigned move(const Vec3& motion);
    // True when the last move was stopped by a solid below.
    bool isGrounded() const { return (flags_ & CollidedBelow) != 0; }
    unsigned collisionFlags() const { return flags_; }
    bool blocks() const override { return Collider::blocks() && detectCollisions; }

    void onEnable() override;
    void onDisable() override;

protected:
    Vec3 localSize() const override { return {2.0f * radius, height, 2.0f * radius}; }

private:
    unsigned flags_ = CollidedNone;
    bool isBody_ = false;
};

}  // namespace engine
