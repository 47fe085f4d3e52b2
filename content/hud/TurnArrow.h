#pragma once
// Shows which turn is armed: an arrow on that side of the screen from the swipe that arms
// it until a bend takes it or another swipe clears it, while the run is on.
#include "engine/core/Component.h"

namespace engine {
class GameObject;
}

namespace content {

class TurnArrow : public engine::Component {
public:
    engine::GameObject* left = nullptr;   // owned by the HUD canvas, lives as long as it
    engine::GameObject* right = nullptr;

    void update() override;
};

}  // namespace content
