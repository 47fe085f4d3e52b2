#include "track/RotationScript.h"

#include "engine/core/Transform.h"

void RotationScript::awake() { myTransform = &transform(); }

void RotationScript::fixedUpdate() {
    // About its own z axis: a turn after its own rotation.
    if (rotate && myTransform) myTransform->rotateLocal(engine::kForward, speed);
}
