#pragma once
// On each chaser: switches its animation between idle and running.
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {
class Animator;
class Transform;
}

class FollowAI : public engine::Component {
public:
    engine::Transform* target = nullptr;
    float smoothTime = 0.05f;

    void awake() override;

    void PlayAnim(bool isIdle);

private:
    engine::Vec3 offset{0.0f};
    engine::Animator* animator = nullptr;
    engine::Vec3 currentVelocity{0.0f};
};
