/*
 * Runs an endless routine while the coin is enabled, turning it and, once it is flagged, moving it
 * toward the runner. The trigger handler only sets the flag; the routine does the moving.
 */
#include "runner/Tags.h"
#include "track/CoinScript.h"

#include "engine/core/GameObject.h"
#include "engine/core/Links.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Visibility.h"
#include "runner/PlayerPowerManager.h"
#include "runner/PlayerScript.h"

void CoinScript::start() { moveCoinTowardsPlayer = false; }

void CoinScript::onEnable() { startRoutine(UpdateCoin()); }

// Pooled coins are reused by hiding and showing them: a kept flag would send the next use flying,
// and a kept routine would run beside the one onEnable starts.
void CoinScript::onDisable() {
    moveCoinTowardsPlayer = false;
    stopAllRoutines();
}

void CoinScript::onTriggerEnter(engine::Collider& other) {
    if (!other.gameObject().compareTag(tag::kCoinCollector)) return;
    // The magnet counts only at the moment of contact; the flag then outlasts it until the coin is
    // disabled.
    if (engine::linked(PlayerPowerManager::instance) && PlayerPowerManager::instance->isMagnetEnabled) moveCoinTowardsPlayer = true;
}

engine::Routine CoinScript::UpdateCoin() {
    for (;;) {
        const float dt = engine::Time::deltaTime();
        // The speed is drawn anew on each pass: with dt = 0.02 a draw of 150 turns the coin 3
        // degrees.
        transform().rotateLocal(engine::kUp, dt * static_cast<float>(engine::random::range(120, 200)));
        if (moveCoinTowardsPlayer && RendererVisible()) PullTowardsRunner(dt);
        co_await engine::wait(2.0 * dt);
    }
}

bool CoinScript::RendererVisible() const {
    if (!coinRenderer || !coinRenderer->activeInHierarchy()) return false;
    const auto* renderer = coinRenderer->getComponent<engine::MeshRenderer>();
    if (!renderer || !renderer->enabled()) return false;
    engine::Vec3 lo, hi;
    renderer->worldBounds(lo, hi);
    return engine::seenByAnyCamera(lo, hi);
}

void CoinScript::PullTowardsRunner(float dt) {
    if (!engine::linked(PlayerScript::instance)) return;
    const engine::Vec3 target = PlayerScript::instance->transform().position();
    transform().setPosition(engine::moveTowards(transform().position(), target, speed * dt));
}
