#include "runner/PlayerAnimationController.h"

#include "engine/core/GameObject.h"
#include "engine/render/Animation.h"
#include "game/GameManager.h"
#include "game/SoundManager.h"
#include "runner/PlayerScript.h"

void PlayerAnimationController::awake() { claim(); }

void PlayerAnimationController::PlayRunAnimation() {
    if (GameManager::gameState != GameManager::GameState::Playing) return;
    if (PlayerScript::instance) PlayerScript::instance->isRolling = false;
    if (SoundManager* sound = SoundManager::instance(); sound && sound->otherloop) sound->otherloop->play();
    if (!anim) anim = gameObject().getComponent<engine::Animation>();
    if (!anim) return;
    anim->play("Run_d1");
    anim->setSpeed("Run_d1", 1.0f);
}
