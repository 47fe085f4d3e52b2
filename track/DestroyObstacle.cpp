#include "track/DestroyObstacle.h"

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"

namespace {
constexpr double kCheckSeconds = 1.0;
}

// A routine, so the check stops while the object is hidden and starts afresh when shown.
void DestroyObstacle::onEnable() { startRoutine(CheckBehindCamera()); }

engine::Routine DestroyObstacle::CheckBehindCamera() {
    for (;;) {
        co_await engine::wait(kCheckSeconds);
        const engine::Camera* camera = engine::Camera::main();
        engine::Transform* parent = transform().parent();
        if (camera && parent && transform().position().z < camera->transform().position().z)
            parent->gameObject().setActive(false);
    }
}
