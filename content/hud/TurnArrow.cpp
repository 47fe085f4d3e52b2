/*
 * Sets both arrows from the current swipe mode every frame; outside Playing the mode is ignored
 * and -1 is compared instead.
 */
#include "content/hud/TurnArrow.h"

#include "engine/core/GameObject.h"
#include "game/GameManager.h"
#include "runner/SwipeControl.h"

namespace content {

void TurnArrow::update() {
    const bool running = GameManager::gameState == GameManager::GameState::Playing;
    const int armed = running ? SwipeControl::CurrentMode : -1;
    if (left) left->setActive(armed == SwipeControl::MODE_LEFT);
    if (right) right->setActive(armed == SwipeControl::MODE_RIGHT);
}

}  // namespace content
