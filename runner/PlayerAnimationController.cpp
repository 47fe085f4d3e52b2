/*
 * Returns the model to running and clears the rolling flag that lets the runner pass hurdles.
 * Outside the Playing state it does nothing, so a late call cannot replace the death clip with the
 * run clip after a crash.
 */
#include "runner/PlayerAnimationController.h"

#include "engine/core/GameObject.h"
#include "engine/core/Links.h"
#include "engine/render/Animation.h"
#include "game/GameManager.h"
#include "game/SoundManager.h"
#include "runner/PlayerScript.h"

void PlayerAnimationController::awake() { claim(); }

void PlayerAnimationController::PlayRunAnimation() {
    if (GameManager::gameState != GameManager::GameState::Playing) return;
    if (auto* runner = engine::linked(PlayerScript::instance)) runner->isRolling = false;
    if (SoundManager* sound = engine::linked(SoundManager::instance()); sound && sound->otherloop) sound->otherloop->play();
    if (!anim) anim = gameObject().getComponent<engine::Animation>();
    if (!anim) return;
    anim->play("Run_d1");
    anim->setSpeed("Run_d1", 1.0f);
}
