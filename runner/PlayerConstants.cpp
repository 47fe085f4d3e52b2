/*
 * Copies the power time of each linked upgrade record into the tuning table once, at start; a null
 * record leaves its duration unchanged.
 */
#include "runner/PlayerConstants.h"

#include "runner/PowerUpgrades.h"

void PlayerConstants::awake() { claim(); }

void PlayerConstants::start() {
    if (MagnetPower) magnetPowerDuration = MagnetPower->powerTime;
    if (Coins2xPower) coins2xPowerDuration = Coins2xPower->powerTime;
    if (ShieldPower) shieldPowerDuration = ShieldPower->powerTime;
}
