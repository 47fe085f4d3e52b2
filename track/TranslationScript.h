#pragma once
// Swings its object back and forth along a line in its parent's x-y plane, `distance`
// either side of where it started; optionally blinks, showing only every sixth swing.
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {
class Transform;
}

class TranslationScript : public engine::Component {
public:
    float speed = 3;
    bool translate = false;
    float angle = 0;         // degrees; turned to radians with its sign reversed at start
    float distance = 1;
    int direction = -1;
    bool startFromBeginning = false;  // blink: hidden except on every sixth swing
    bool randomDirection = true;

    float radius = 0;
    engine::Vec2 initialPoint{0.0f};
    engine::Transform* myTransform = nullptr;
    int counter = 0;

    void start() override;
    void fixedUpdate() override;

private:
    void Blink();
};
