#pragma once
// A tilt-free zone: while the runner is inside it, tilting does not steer.
#include "engine/core/Component.h"

class TilteControlDisable : public engine::Component {
public:
    void onTriggerEnter(engine::Collider& other) override;
    void onTriggerExit(engine::Collider& other) override;
};
