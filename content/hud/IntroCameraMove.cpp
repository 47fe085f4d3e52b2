/*
 * Swings the camera along an arc around the first active runner, timed by one elapsed counter that
 * restarts on enable. Playing out and skipping both place the camera through the same shot
 * calculation, so they end in the same pose. Once elapsed reaches duration, the per-frame step no
 * longer writes to the camera.
 */
#include "content/hud/IntroCameraMove.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace content {
namespace {

// Zero slope at 0 and 1 lets the sweep start and stop gently; 0.25 gives about 0.16.
float smooth(float t) { return t * t * (3.0f - 2.0f * t); }

}  // namespace

void IntroCameraMove::onEnable() { elapsed = 0.0f; }

engine::Transform* IntroCameraMove::filmed() const {
    for (engine::GameObject* p : players)
        if (p && p->activeInHierarchy()) return &p->transform();
    return nullptr;
}

IntroCameraMove::Shot IntroCameraMove::shotAt(float t, const engine::Vec3& at, float yaw) const {
    const float k = smooth(std::clamp(t, 0.0f, 1.0f));
    // From a low three-quarter view of the runner's face round its left side to behind it.
    const float around = 200.0f * (1.0f - k);
    const float nearDistance = 2.5f * runnerHeight, nearHeight = 0.9f * runnerHeight, nearLook = 0.65f * runnerHeight;
    const float distance = nearDistance + (endDistance - nearDistance) * k;
    const float height = nearHeight + (endHeight - nearHeight) * k;
    const float look = nearLook + (endLookHeight - nearLook) * k;
    // At k = 0 the 200 degree turn puts the camera 20 degrees off straight ahead of the runner; at
    // k = 1 it is directly behind.
    const engine::Vec3 back = engine::eulerDegrees(0.0f, yaw + around, 0.0f) * engine::kForward;
    Shot shot;
    shot.position = at - back * distance + engine::kUp * height;
    shot.lookAt = at + engine::kUp * look;
    return shot;
}

void IntroCameraMove::lateUpdate() {
    engine::Transform* runner = filmed();
    if (!camera || !runner || elapsed >= duration) return;
    elapsed = std::min(duration, elapsed + engine::Time::deltaTime());
    const Shot shot = shotAt(elapsed / duration, runner->position(), runner->eulerAngles().y);
    camera->transform().setPosition(shot.position);
    camera->transform().lookAt(shot.lookAt);
}

void IntroCameraMove::finish() {
    engine::Transform* runner = filmed();
    // Set before the guard, so the move counts as over even with no camera or active runner.
    elapsed = duration;
    if (!camera || !runner) return;
    const Shot shot = shotAt(1.0f, runner->position(), runner->eulerAngles().y);
    camera->transform().setPosition(shot.position);
    camera->transform().lookAt(shot.lookAt);
}

}  // namespace content
