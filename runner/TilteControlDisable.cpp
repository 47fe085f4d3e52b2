/*
 * Sets the game manager's playercheck while a player-tagged collider is inside the trigger and
 * clears it on exit; other colliders change nothing, and without a linked manager both events do
 * nothing.
 */
#include "runner/Tags.h"
#include "runner/TilteControlDisable.h"

#include "engine/core/GameObject.h"
#include "engine/core/Links.h"
#include "engine/physics/Collider.h"
#include "game/GameManager.h"

namespace {

void setTiltFree(engine::Collider& other, bool inside) {
    if (!other.gameObject().compareTag(tag::kPlayer)) return;
    if (GameManager* manager = engine::linked(GameManager::instance())) manager->playercheck = inside;
}

}  // namespace

void TilteControlDisable::onTriggerEnter(engine::Collider& other) { setTiltFree(other, true); }

void TilteControlDisable::onTriggerExit(engine::Collider& other) { setTiltFree(other, false); }
