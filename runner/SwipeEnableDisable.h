#pragma once
// The corner trigger at a bend: a runner entering it takes the turn armed by its last
// left or right swipe; the armed mode clears 1.5 s later.
#include "engine/core/Component.h"

class SwipeEnableDisable : public engine::Component {
public:
    void onTriggerEnter(engine::Collider& other) override;
    void DisableSwipeControl();

private:
    bool isSwipedEnabled = false;
};
