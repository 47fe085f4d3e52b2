/*
 * Keeps a shared list of enabled cameras, from which the drawing and main cameras are chosen, and
 * derives left-handed view and projection matrices from a camera's transform and lens fields.
 */
#include "engine/render/Camera.h"

#include <algorithm>

#include "engine/core/GameObject.h"

namespace engine {
namespace {
constexpr const char* kMainTag = "MainCamera";

std::vector<Camera*>& listed() {
    static std::vector<Camera*> cameras;
    return cameras;
}
}  // namespace

// Takes the camera off the list even if it was not disabled first, so no dangling pointer stays
// there; removing an absent entry does nothing.
Camera::~Camera() { onDisable(); }

const std::vector<Camera*>& Camera::enabledCameras() { return listed(); }

void Camera::onEnable() {
    // The check keeps a camera from being listed twice; the list order is the order of enabling,
    // which settles ties in active().
    if (std::find(listed().begin(), listed().end(), this) == listed().end()) listed().push_back(this);
}

void Camera::onDisable() { std::erase(listed(), this); }

Mat4 Camera::viewMatrix() const {
    const Vec3 eye = transform().position();
    const Quat rotation = transform().rotation();
    return glm::lookAtLH(eye, eye + rotation * kForward, rotation * kUp);
}

Mat4 Camera::projectionMatrix(float aspect) const {
    return glm::perspectiveLH_NO(glm::radians(fieldOfView), aspect, nearClipPlane, farClipPlane);
}

Vec3 Camera::worldToScreenPoint(const Vec3& world, Vec2 screen) const {
    const Vec4 view = viewMatrix() * Vec4(world, 1.0f);
    const Vec4 clip = projectionMatrix(screen.x / screen.y) * view;
    const Vec2 ndc = Vec2(clip) / clip.w;
    // Maps -1..1 to 0..size: ndc.x 0.5 on a 540-pixel width gives 405. The z is view depth,
    // positive in front of the camera.
    return {(ndc.x * 0.5f + 0.5f) * screen.x, (ndc.y * 0.5f + 0.5f) * screen.y, view.z};
}

Camera* Camera::active() {
    Camera* best = nullptr;
    for (Camera* c : listed()) {
        // Strictly greater, so among equal depths the earlier camera stays unless only the later
        // one has the main tag.
        if (!best || c->depth > best->depth) {
            best = c;
        } else if (c->depth == best->depth && c->gameObject().compareTag(kMainTag) &&
                   !best->gameObject().compareTag(kMainTag)) {
            best = c;
        }
    }
    return best;
}

Camera* Camera::main() {
    for (Camera* c : listed())
        if (c->gameObject().compareTag(kMainTag)) return c;
    return active();
}

}  // namespace engine
