#pragma once
// The three power-ups of a run (magnet, score booster, shield): their flags and timers.
// A pickup of a kind already active restarts its full duration.
#include "engine/core/Component.h"

class PlayerPowerManager : public engine::Component {
public:
    static PlayerPowerManager* instance;

    bool isMagnetEnabled = false;
    bool isJetpackEnabled = false;
    bool isScoreBoostEnabled = false;
    bool isJetPackJustTurnedOff = false;
    bool isShieldEnable = false;
    bool isSpeedBoosterEnable = false;

    ~PlayerPowerManager() override;

    void awake() override;

    void EnableMagnet();
    void DisableMagnet();
    void EnableScoreBooster();
    void DisableScoreBooster();
    void EnableShield();
    void Disable();
    void resetRunAnim();

    static void resetStatics();
};
