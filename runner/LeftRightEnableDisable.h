#pragma once
// A trigger that hides its parent object when the runner passes through it.
#include "engine/core/Component.h"

class LeftRightEnableDisable : public engine::Component {
public:
    void onTriggerEnter(engine::Collider& other) override;
    // Shows the parent object again.
    void DisableSwipeControl();

private:
    bool isSwipedEnabled = false;
};
