#pragma once
// Moves its object at a constant world velocity, direction * speed.
#include "engine/core/Component.h"
#include "engine/core/Math.h"

class SimpleTranslation : public engine::Component {
public:
    engine::Vec3 direction{0.0f};
    float speed = 1;

    void update() override;
};
