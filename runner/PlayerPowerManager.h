#pragma once
// The three power-ups of a run (magnet, score booster, shield): their flags and timers.
// A pickup of a kind already active restarts its full duration.
#include "engine/core/Component.h"
#include "engine/core/Singleton.h"

class PlayerPowerManager : public engine::Component, public engine::Singleton<PlayerPowerManager> {
public:
    bool isMagnetEnabled = false;
    bool isJetpackEnabled = false;
    bool isScoreBoostEnabled = false;
    bool isJetPackJustTurnedOff = false;
    bool isShieldEnable = false;
    bool isSpeedBoosterEnable = false;

    void awake() override;

    void EnableMagnet();
    void DisableMagnet();
    void EnableScoreBooster();
    void DisableScoreBooster();
    void EnableShield();
    void Disable();
    void resetRunAnim();

};
