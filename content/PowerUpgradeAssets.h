#pragma once
// The three upgrade records shared by the menu's upgrades and the runner's tuning. They
// live for the whole process, like the data assets they stand for.
struct PowerUpgrades;

namespace content {

PowerUpgrades& magnetUpgrade();
PowerUpgrades& shieldUpgrade();
PowerUpgrades& scoreBoosterUpgrade();
// Sets the three records to their starting values advanced by the upgrades saved.
void loadPowerUpgrades();

}  // namespace content
