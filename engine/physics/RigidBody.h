#pragma once
// A body the physics world moves: each fixed step it gains gravity (when `useGravity`)
// and moves by its velocity, sliding along solid boxes when its object has a solid
// collider; the velocity along a blocked axis drops to zero. A kinematic body is not
// moved by the world but still counts as a moving body for trigger contacts.
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

class RigidBody : public Component {
public:
    Vec3 velocity{0.0f};
    bool useGravity = true;
    bool isKinematic = false;

    ~RigidBody() override;

    void onEnable() override;
    void onDisable() override;

private:
    bool registered_ = false;
};

}  // namespace engine
