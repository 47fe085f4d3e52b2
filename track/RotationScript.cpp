#include "track/RotationScript.h"

#include "engine/core/Transform.h"

void RotationScript::awake() { myTransform = &transform(); }

void RotationScript::fixedUpdate() {
    if (rotate && myTransform) myTransform->rotate(myTransform->forward(), speed);
}
