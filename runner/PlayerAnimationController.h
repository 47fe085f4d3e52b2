#pragma once
// On the runner's model: puts the run clip back after jumps, rolls and turns, which also
// ends the roll's protection.
#include "engine/core/Component.h"
#include "engine/core/Singleton.h"

namespace engine {
class Animation;
}

class PlayerAnimationController : public engine::Component, public engine::Singleton<PlayerAnimationController> {
public:

    void awake() override;

    void PlayRunAnimation();
    // The magnet's end needs nothing from the model.
    void OnMagnetDisable() {}

private:
    engine::Animation* anim = nullptr;
};
