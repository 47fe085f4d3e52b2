/*
 * Places the camera once per frame in lateUpdate, after the mode key has been read, by handing the
 * frame time to the step of the current mode. The fixed step copies an anchor, while the other two
 * ease toward a pose computed from the target. The smooth follow depends on state that
 * ResetSmoothFollow seeds from the target, so a mode change or an enable reseeds it first. The
 * target is the selected character's runner from start(), until SetPlayerCamera finds a tagged
 * object to replace it. Without a target, the follow and orbit steps leave the camera where it is.
 */
#include "runner/PlayerFollowCamera.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Links.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "game/GameManager.h"
#include "runner/Tags.h"

namespace Varn {
namespace {

float clamp01(float t) { return std::clamp(t, 0.0f, 1.0f); }

// Lerps between two headings along the shorter arc.
float lerpAngle(float from, float to, float t) {
    // From 350 to 10 the raw difference is -340, which wraps to 20, so the turn goes 20 degrees
    // forward through north. From 10 to 350 it is 340, reduced to -20.
    float delta = engine::wrapDegrees(to - from);
    if (delta > 180.0f) delta -= 360.0f;
    return from + delta * clamp01(t);
}

// An angle from 0..360 as -180..180, so a camera tilted up reads as a negative pitch.
float signedDegrees(float degrees) {
    const float wrapped = engine::wrapDegrees(degrees);
    return wrapped > 180.0f ? wrapped - 360.0f : wrapped;
}

bool cameraModeKeyDown(engine::Key key) {
    if (engine::Input::getKeyDown(key)) return true;
    // The configured key is tried first, then each gamepad button bound to the camera action;
    // unassigned slots are skipped.
    for (engine::GamepadButton button : engine::binding(engine::Action::CameraMode).buttons)
        if (button != engine::GamepadButton::None && engine::Input::getButtonDown(button)) return true;
    return false;
}

}  // namespace

// The orbit starts from the camera's present angles, so enabling it again does not swing the view
// back to an old orbit.
void PlayerFollowCamera::onEnable() {
    m_transform = &transform();
    InitializeMouseOrbit();
    ResetSmoothFollow();
}

// Activates the runner of the selected character and follows it. Without a manager the first entry
// is used; an index outside the list or a null entry leaves the target as it was.
void PlayerFollowCamera::start() {
    GameManager* manager = engine::linked(GameManager::instance());
    const int selected = manager ? manager->selectedCharacter : 0;
    if (selected < 0 || selected >= static_cast<int>(playersList.size()) || !playersList[selected]) return;
    playersList[selected]->setActive(true);
    target = &playersList[selected]->transform();
}

void PlayerFollowCamera::lateUpdate() {
    if (cameraModeKeyDown(changeCameraKey)) cycleMode();
    // Comparing with the previous mode also catches a mode assigned directly from outside, not
    // just one set by the key.
    if (mode != m_prevMode) {
        ResetSmoothFollow();
        m_prevMode = mode;
    }
    step(engine::Time::deltaTime());
}

void PlayerFollowCamera::cycleMode() {
    switch (mode) {
        case Mode::Fixed: mode = Mode::SmoothFollow; break;
        case Mode::SmoothFollow: mode = Mode::MouseOrbit; break;
        case Mode::MouseOrbit: mode = Mode::Fixed; break;
    }
}

// Does what lateUpdate does for the key, but at once. Updating m_prevMode here keeps the next
// lateUpdate from resetting the follow a second time.
void PlayerFollowCamera::OnCameraChangeButtonClicked() {
    cycleMode();
    if (mode != m_prevMode) {
        ResetSmoothFollow();
        m_prevMode = mode;
    }
    step(engine::Time::deltaTime());
}

void PlayerFollowCamera::step(float dt) {
    // A button click can arrive before onEnable has cached the transform.
    if (!m_transform) m_transform = &transform();
    switch (mode) {
        case Mode::Fixed: fixedStep(); break;
        case Mode::SmoothFollow: smoothFollowStep(dt); break;
        case Mode::MouseOrbit: mouseOrbitStep(dt); break;
    }
}

// The old target stays when no object with the follow tag is found.
void PlayerFollowCamera::SetPlayerCamera() {
    if (engine::GameObject* follow = engine::linked(engine::World::current().findWithTag(tag::kFollow), tag::kFollow))
        target = &follow->transform();
}

void PlayerFollowCamera::UpdateTarget() { SetPlayerCamera(); }

void PlayerFollowCamera::ResetCamera() { ResetSmoothFollow(); }

void PlayerFollowCamera::InitializeMouseOrbit() {
    m_orbitDistance = orbitSettings.distance;
    const engine::Vec3 angles = transform().eulerAngles();
    m_orbitX = angles.y;
    // The signed form matters for the pitch clamp: a camera at 350 degrees is stored as -10,
    // inside the default -20 to 80, whereas 350 would be clamped to 80.
    m_orbitY = signedDegrees(angles.x);
}

void PlayerFollowCamera::ResetSmoothFollow() {
    if (!target) return;
    m_smoothLastPos = target->position();
    m_smoothVelocity = target->forward() * 2.0f;
    // While followVelocity is true this is the one place that updates the yaw to follow, so the
    // camera ignores the runner's later turns until the next reset.
    m_smoothTargetAngle = target->eulerAngles().y;
}

// Uses the geometry of smoothFollowStep without its easing. With the default settings the camera
// lands 10 units behind the target and 5 above it, looking at a point 2.5 above it.
void PlayerFollowCamera::SnapToTarget() {
    if (!target) return;
    if (!m_transform) m_transform = &transform();
    ResetSmoothFollow();
    const CameraSmoothFollowSettings& s = smoothFollowSettings;
    const engine::Vec3 at = target->position();
    engine::Vec3 position = at - (engine::eulerDegrees(0.0f, m_smoothTargetAngle, 0.0f) * engine::kForward) * s.distance;
    position.y = at.y + s.height;
    m_transform->setPosition(position);
    m_transform->lookAt(at + engine::kUp * s.height * s.viewHeightRatio);
}

void PlayerFollowCamera::fixedStep() {
    // The target itself serves as the anchor when no fixed one is set; position and rotation are
    // copied without easing.
    engine::Transform* anchor = targetFixedPosition ? targetFixedPosition : target;
    if (!anchor) return;
    m_transform->setPosition(anchor->position());
    m_transform->setRotation(anchor->rotation());
}

void PlayerFollowCamera::smoothFollowStep(float dt) {
    if (!target) return;
    const CameraSmoothFollowSettings& s = smoothFollowSettings;
    const engine::Vec3 targetPos = target->position();

    // Track the target's horizontal velocity (a frozen frame has none to measure).
    if (dt > 0.0f) {
        engine::Vec3 v = (targetPos - m_smoothLastPos) / dt;
        v.y = 0.0f;
        if (glm::length(v) > 1.0f) m_smoothVelocity = engine::lerpClamped(m_smoothVelocity, v, s.velocityDamping * dt);
    }
    m_smoothLastPos = targetPos;

    if (!s.followVelocity) m_smoothTargetAngle = target->eulerAngles().y;
    // Easing starts from the camera's actual yaw and covers a share of the remaining angle each
    // frame: at 3 per second and a 0.02 s frame, 6 percent. A zero frame time leaves yaw and
    // height unchanged.
    const float yaw = lerpAngle(m_transform->eulerAngles().y, m_smoothTargetAngle, s.rotationDamping * dt);
    const float y = engine::lerpClamped(m_transform->position().y, targetPos.y + s.height, s.heightDamping * dt);

    // Just the yaw and the height lag behind; the horizontal distance is exact in each step, so a
    // fast runner cannot pull away from the camera.
    engine::Vec3 position = targetPos - (engine::eulerDegrees(0.0f, yaw, 0.0f) * engine::kForward) * s.distance;
    position.y = y;
    m_transform->setPosition(position);
    m_transform->lookAt(targetPos + engine::kUp * s.height * s.viewHeightRatio);
}

void PlayerFollowCamera::mouseOrbitStep(float dt) {
    if (!target) return;
    // A reference, not a copy: scrolling changes the stored distance setting, so the chosen zoom
    // outlasts this call.
    CameraOrbitSettings& s = orbitSettings;
    m_orbitX += engine::Input::getAxis("Mouse X") * s.horizontalSpeed;
    m_orbitY -= engine::Input::getAxis("Mouse Y") * s.verticalSpeed;
    s.distance -= engine::Input::getAxis("Mouse ScrollWheel") * s.distanceSpeed;

    m_orbitY = std::clamp(m_orbitY, s.minVerticalAngle, s.maxVerticalAngle);
    s.distance = std::clamp(s.distance, s.minDistance, s.maxDistance);
    // The used distance trails the requested one. With damping 4 and a 0.02 s frame, a zoom from
    // 10 to 20 first moves to 10.8.
    m_orbitDistance = engine::lerpClamped(m_orbitDistance, s.distance, s.distanceDamping * dt);

    const engine::Quat wanted = engine::eulerDegrees(m_orbitY, m_orbitX, 0.0f);
    const engine::Quat rotation = glm::slerp(m_transform->rotation(), wanted, clamp01(dt * s.orbitDamping));
    m_transform->setRotation(rotation);
    // Built from the eased rotation, not the wanted one, so the target stays centred while the
    // camera is still swinging round.
    m_transform->setPosition(target->position() + rotation * engine::Vec3(0.0f, 0.0f, -m_orbitDistance));
}

}  // namespace Varn
