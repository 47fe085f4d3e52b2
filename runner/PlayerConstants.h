#pragma once
// The runner's tuning table, one per game scene: read by the motor, the power-ups and the
// track builders. The power durations come from the upgrade records at the first frame.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Singleton.h"

struct PowerUpgrades;

class PlayerConstants : public engine::Component, public engine::Singleton<PlayerConstants> {
public:
    engine::Vec4 platformCurveAmount{0.0f};
    float magnetPowerDuration = 0;   // seconds
    float coins2xPowerDuration = 0;  // seconds, the score booster
    float shieldPowerDuration = 0;   // seconds
    float speedBoosterDuration = 0;
    std::vector<float> lanePositions;  // lateral lane offsets; element 1 is the middle lane
    float jumpHeight = 40;             // upward speed of a jump, units/s
    float gravity = 120;               // units/s²
    float jetPackHeight = 30;          // height of the high coin rows
    float playerStartSpeed = 50;       // forward speed, units/s
    float speedBoostDueToJetPack = 2;
    float playerLeftRightSpeed = 30;
    float gapBetweenCoins = 6;
    int numberOfUpperCoins = 0;
    int firstTimeSaveCoins = 0;
    PowerUpgrades* MagnetPower = nullptr;
    PowerUpgrades* ShieldPower = nullptr;
    PowerUpgrades* Coins2xPower = nullptr;

    void awake() override;
    // Copies the three durations from the upgrade records.
    void start() override;

};
