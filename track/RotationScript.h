#pragma once
// Turns its object by `speed` degrees about its own z axis every fixed step while `rotate` is set.
#include "engine/core/Component.h"

namespace engine {
class Transform;
}

class RotationScript : public engine::Component {
public:
    bool rotate = false;
    float speed = 1;  // degrees per fixed step

    void awake() override;
    void fixedUpdate() override;

private:
    engine::Transform* myTransform = nullptr;
};
