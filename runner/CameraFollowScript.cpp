/*
 * Places the camera from the runner's position after the frame's movement. awake shows the
 * selected character, makes it the target and records the camera's own height and z offset.
 * lateUpdate then eases x and the followed height, and adds the recorded figures back.
 */
#include "runner/CameraFollowScript.h"

#include "engine/core/GameObject.h"
#include "engine/core/Links.h"
#include "engine/core/Math.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/CharacterController.h"
#include "game/GameManager.h"
#include "runner/PlayerPowerManager.h"
#include "runner/PlayerScript.h"

namespace {

// The runner stands on something, or flies: the camera then follows its height at once.
bool heightIsSettled() {
    PlayerScript* runner = engine::linked(PlayerScript::instance);
    if (runner && runner->controller && runner->controller->isGrounded()) return true;
    return engine::linked(PlayerPowerManager::instance) && PlayerPowerManager::instance->isJetpackEnabled;
}

}  // namespace

void CameraFollowScript::awake() {
    GameManager* manager = engine::linked(GameManager::instance());
    const int selected = manager ? manager->selectedCharacter : 0;
    if (selected >= 0 && selected < static_cast<int>(playersList.size()) && playersList[selected]) {
        playersList[selected]->setActive(true);
        target = &playersList[selected]->transform();
    }
    const engine::Vec3 own = transform().position();
    height = own.y;
    // Recorded once, so the camera must already stand at its intended z distance from the runner
    // when awake runs.
    distance = target ? own.z - target->position().z : 0.0f;
    currentHeight = height;
}

void CameraFollowScript::lateUpdate() {
    if (!target) return;
    const float dt = engine::Time::deltaTime();
    const engine::Vec3 at = target->position();

    // The share of the gap closed grows with frame time: at speed 2 and 0.02 s it is 4 percent.
    currentXPos = engine::lerpClamped(currentXPos, at.x, horizontalSpeed * dt);
    baseHeight = engine::lerpClamped(baseHeight, at.y, horizontalSpeed * dt);
    if (heightIsSettled()) baseHeight = at.y;
    if (engine::linked(PlayerPowerManager::instance) && PlayerPowerManager::instance->isJetPackJustTurnedOff) baseHeight = at.y;
    // Even a snapped height reaches the camera at 50 units per second at most, so 1 unit in 0.02
    // s.
    currentBaseHeight = engine::moveTowards(currentBaseHeight, baseHeight, 50.0f * dt);

    transform().setPosition({currentXPos, currentHeight + currentBaseHeight, at.z + distance});
}
