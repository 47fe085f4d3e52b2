/*
 * Switches the magnet, score booster and shield on and off. Each enable method raises a flag and
 * schedules the matching disable method, after a duration read from PlayerConstants. The timers
 * alone decide when a power ends; for the magnet and the booster, PowerBars reads the flags and
 * drains the bars that are filled here.
 */
#include "runner/PlayerPowerManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Links.h"
#include "engine/render/Animation.h"
#include "engine/ui/Image.h"
#include "runner/PlayerAnimationController.h"
#include "runner/PlayerConstants.h"
#include "runner/PlayerScript.h"
#include "runner/PowerBars.h"
#include "track/PowerUpGenerator.h"

namespace {

// Takes a pointer to the duration field, so one helper serves all three powers. Without a tuning
// table the duration is 0.
float tuning(float PlayerConstants::*duration) {
    return engine::linked(PlayerConstants::instance) ? PlayerConstants::instance->*duration : 0.0f;
}

void fill(engine::ui::Image* bar) {
    if (bar) bar->fillAmount = 1.0f;
}

void hide(engine::GameObject* object) {
    if (object) object->setActive(false);
}

void showMagnetEffect(bool show) {
    if (engine::linked(PlayerScript::instance) && PlayerScript::instance->magnetObject)
        PlayerScript::instance->magnetObject->setActive(show);
}

}  // namespace

void PlayerPowerManager::awake() { claim(); }

void PlayerPowerManager::EnableMagnet() {
    if (PowerBars* bars = engine::linked(PowerBars::instance)) fill(bars->magnetBar);
    if (engine::linked(PlayerScript::instance) && PlayerScript::instance->playerFBX)
        if (auto* anim = PlayerScript::instance->playerFBX->getComponent<engine::Animation>()) anim->play("Run_d1");
    showMagnetEffect(true);
    isMagnetEnabled = true;
    // The pending end must go first, or it would cut the renewed power short: with a 10 s
    // duration, a second pickup at 6 s would end at 10 s instead of 16 s.
    cancelInvoke("DisableMagnet");
    invoke("DisableMagnet", tuning(&PlayerConstants::magnetPowerDuration), [this] { DisableMagnet(); });
}

void PlayerPowerManager::DisableMagnet() {
    // The magnet's end lets the generator place the next power-up.
    if (auto* generator = engine::linked(PowerUpGenerator::instance)) generator->isPowerOnScreen = false;
    showMagnetEffect(false);
    isMagnetEnabled = false;
    // PowerBars handles the magnet's bar just while the flag is up, so the group has to be hidden
    // here once the flag drops.
    if (PowerBars* bars = engine::linked(PowerBars::instance)) hide(bars->MagnetObject);
}

void PlayerPowerManager::EnableScoreBooster() {
    if (PowerBars* bars = engine::linked(PowerBars::instance)) fill(bars->ScoreBoosterBar);
    isScoreBoostEnabled = true;
    cancelInvoke("DisableScoreBooster");
    invoke("DisableScoreBooster", tuning(&PlayerConstants::coins2xPowerDuration),
           [this] { DisableScoreBooster(); });
}

void PlayerPowerManager::DisableScoreBooster() {
    isScoreBoostEnabled = false;
    if (PowerBars* bars = engine::linked(PowerBars::instance)) hide(bars->ScoreBoosterObject);
}

// The shield has no bar to fill; its timer runs under the plain name "Disable".
void PlayerPowerManager::EnableShield() {
    isShieldEnable = true;
    cancelInvoke("Disable");
    invoke("Disable", tuning(&PlayerConstants::shieldPowerDuration), [this] { Disable(); });
}

void PlayerPowerManager::Disable() { isShieldEnable = false; }

void PlayerPowerManager::resetRunAnim() {
    if (auto* animator = engine::linked(PlayerAnimationController::instance)) animator->PlayRunAnimation();
}
