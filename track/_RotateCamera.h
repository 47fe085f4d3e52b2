#pragma once
// Circles its object around a point, about the world up axis (a menu camera).
#include "engine/core/Component.h"

namespace engine {
class Transform;
}

class _RotateCamera : public engine::Component {
public:
    engine::Transform* _point = nullptr;
    float _rotateSpeed = 0;  // degrees per second

    void update() override;
};
