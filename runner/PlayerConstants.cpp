/*
 * Publishes itself as the shared table in awake, then copies the power times in start. A record
 * that is not set leaves its duration unchanged, and later changes to a record are not picked up.
 */
#include "runner/PlayerConstants.h"

#include "runner/PowerUpgrades.h"

PlayerConstants* PlayerConstants::instance = nullptr;

PlayerConstants::~PlayerConstants() {
    if (instance == this) instance = nullptr;
}

void PlayerConstants::awake() { instance = this; }

void PlayerConstants::start() {
    if (MagnetPower) magnetPowerDuration = MagnetPower->powerTime;
    if (Coins2xPower) coins2xPowerDuration = Coins2xPower->powerTime;
    if (ShieldPower) shieldPowerDuration = ShieldPower->powerTime;
}

void PlayerConstants::resetStatics() { instance = nullptr; }
