#pragma once
// The upgrade record of one power (magnet, shield, score booster): shared by the menu that
// upgrades it and the runner's tuning table that reads its duration. Lives for the whole
// process; nothing saves it.

struct PowerUpgrades {
    int priceToUpgradePower = 0;         // coins the next upgrade costs
    float currentPowerSliderValue = 0;   // level shown on the power's bar, 0..1
    float powerTime = 0;                 // duration of the power, seconds
};
