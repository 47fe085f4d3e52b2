#include "content/PowerUpgradeAssets.h"

#include "runner/PowerUpgrades.h"

namespace content {

// Starting price, bar level and duration in seconds; each upgrade adds 3 s.
PowerUpgrades& magnetUpgrade() {
    static PowerUpgrades record{250, 0.0f, 10.0f};
    return record;
}

PowerUpgrades& shieldUpgrade() {
    static PowerUpgrades record{250, 0.0f, 8.0f};
    return record;
}

PowerUpgrades& scoreBoosterUpgrade() {
    static PowerUpgrades record{250, 0.0f, 10.0f};
    return record;
}

}  // namespace content
