#include "track/CoinScript.h"

#include <array>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "runner/PlayerPowerManager.h"
#include "runner/PlayerScript.h"

namespace {

// Whether any corner of the box lies inside the clip volume, or the box straddles it:
// a box is outside only when all eight corners lie beyond one and the same plane.
bool boxInView(const engine::Mat4& viewProjection, const engine::Vec3& lo, const engine::Vec3& hi) {
    std::array<engine::Vec4, 8> corners;
    for (int i = 0; i < 8; ++i)
        corners[static_cast<size_t>(i)] =
            viewProjection * engine::Vec4(i & 1 ? hi.x : lo.x, i & 2 ? hi.y : lo.y, i & 4 ? hi.z : lo.z, 1.0f);
    for (int axis = 0; axis < 3; ++axis)
        for (float side : {-1.0f, 1.0f}) {
            bool allOutside = true;
            for (const engine::Vec4& c : corners) allOutside = allOutside && side * c[axis] > c.w;
            if (allOutside) return false;
        }
    return true;
}

bool visibleToAnyCamera(const engine::MeshRenderer& renderer) {
    engine::Vec3 lo, hi;
    renderer.worldBounds(lo, hi);
    const float aspect = static_cast<float>(engine::Screen::width()) / static_cast<float>(engine::Screen::height());
    for (const engine::Camera* camera : engine::Camera::enabledCameras())
        if (boxInView(camera->viewProjection(aspect), lo, hi)) return true;
    return false;
}

}  // namespace

void CoinScript::start() { moveCoinTowardsPlayer = false; }

void CoinScript::onEnable() { startRoutine(UpdateCoin()); }

void CoinScript::onDisable() {
    moveCoinTowardsPlayer = false;
    stopAllRoutines();
}

void CoinScript::onTriggerEnter(engine::Collider& other) {
    if (!other.gameObject().compareTag("CoinCollector")) return;
    if (PlayerPowerManager::instance && PlayerPowerManager::instance->isMagnetEnabled) moveCoinTowardsPlayer = true;
}

engine::Routine CoinScript::UpdateCoin() {
    for (;;) {
        const float dt = engine::Time::deltaTime();
        transform().rotateLocal(engine::kUp, dt * static_cast<float>(engine::random::range(120, 200)));
        if (moveCoinTowardsPlayer && RendererVisible()) PullTowardsRunner(dt);
        co_await engine::wait(2.0 * dt);
    }
}

bool CoinScript::RendererVisible() const {
    if (!coinRenderer || !coinRenderer->activeInHierarchy()) return false;
    const auto* renderer = coinRenderer->getComponent<engine::MeshRenderer>();
    return renderer && renderer->enabled() && visibleToAnyCamera(*renderer);
}

void CoinScript::PullTowardsRunner(float dt) {
    if (!PlayerScript::instance) return;
    const engine::Vec3 target = PlayerScript::instance->transform().position();
    transform().setPosition(engine::moveTowards(transform().position(), target, speed * dt));
}
