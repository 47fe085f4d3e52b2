#pragma once
// Places at most one power-up per window: a placement sets isPowerOnScreen, which blocks
// further ones until the 10-s tick, the power-up's own clean-up or the magnet's end.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Singleton.h"
#include "engine/core/World.h"

class PowerUpGenerator : public engine::Component, public engine::Singleton<PowerUpGenerator> {
public:
    std::vector<engine::Prefab> powerUps;  // each equally likely
    bool isPowerOnScreen = false;

    void awake() override;
    void start() override;

    // Places a random power-up 8 units above pos, unless one is on screen.
    void GenerateRandomPower(const engine::Vec3& pos);

};
