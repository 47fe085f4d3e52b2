/*
 * Polls the power-up's z against the main camera's and, once it is behind, lets PowerUpGenerator
 * place again and destroys the parent with it.
 */
#include "track/DestroyPowerUp.h"

#include "engine/core/GameObject.h"
#include "engine/core/Links.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "track/PowerUpGenerator.h"

namespace {
constexpr float kCheckSeconds = 1.0f;
}

void DestroyPowerUp::start() {
    invokeRepeating("CheckBehindCamera", kCheckSeconds, kCheckSeconds, [this] { CheckBehindCamera(); });
}

void DestroyPowerUp::CheckBehindCamera() {
    const engine::Camera* camera = engine::Camera::main();
    if (!camera || transform().position().z >= camera->transform().position().z) return;
    // Clearing the flag here spares the generator the wait for its own periodic reset.
    if (auto* generator = engine::linked(PowerUpGenerator::instance)) generator->isPowerOnScreen = false;
    if (engine::Transform* root = transform().parent()) engine::World::current().destroy(root->gameObject());
}
