#pragma once
// Removes a power-up the runner has left behind: once a second it compares its z with
// the main camera's and, when behind, frees the generator and destroys the power-up.
#include "engine/core/Component.h"

class DestroyPowerUp : public engine::Component {
public:
    void start() override;

private:
    void CheckBehindCamera();
};
