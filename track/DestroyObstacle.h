#pragma once
// Hides its parent once the parent has fallen behind the main camera: checked every
// second while this object is active, the first check a second after it became active.
#include "engine/core/Component.h"
#include "engine/core/Routine.h"

class DestroyObstacle : public engine::Component {
public:
    void onEnable() override;

private:
    engine::Routine CheckBehindCamera();
};
