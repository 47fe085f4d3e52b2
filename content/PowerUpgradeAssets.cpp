/*
 * Keeps one record per power in a function-local static, created from its starting values on first
 * use and handed out by reference, so callers share it. Loading overwrites the records in place,
 * so pointers to them stay valid.
 */
#include "content/PowerUpgradeAssets.h"

#include "progression/PowerUpgradeManager.h"
#include "runner/PowerUpgrades.h"

namespace content {
namespace {

// Starting price, bar level and duration in seconds; each upgrade adds 3 s.
const PowerUpgrades kMagnetStart{250, 0.0f, 10.0f};
const PowerUpgrades kShieldStart{250, 0.0f, 8.0f};
const PowerUpgrades kScoreBoosterStart{250, 0.0f, 10.0f};

}  // namespace

PowerUpgrades& magnetUpgrade() {
    static PowerUpgrades record = kMagnetStart;
    return record;
}

PowerUpgrades& shieldUpgrade() {
    static PowerUpgrades record = kShieldStart;
    return record;
}

PowerUpgrades& scoreBoosterUpgrade() {
    static PowerUpgrades record = kScoreBoosterStart;
    return record;
}

void loadPowerUpgrades() {
    // Computed from the starting values, not the current record, so loading twice does not add the
    // levels twice.
    magnetUpgrade() = PowerUpgradeManager::upgraded(kMagnetStart, PowerUpgradeManager::savedLevel(0));
    shieldUpgrade() = PowerUpgradeManager::upgraded(kShieldStart, PowerUpgradeManager::savedLevel(1));
    scoreBoosterUpgrade() = PowerUpgradeManager::upgraded(kScoreBoosterStart, PowerUpgradeManager::savedLevel(2));
}

}  // namespace content
