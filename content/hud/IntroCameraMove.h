#pragma once
// The opening shot of a run: the camera sweeps from in front of the runner around to
// its follow place behind it, then holds there so the follow camera takes over without
// a jump. Plays each time its object is made active.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {
class GameObject;
class Transform;
}

namespace content {

class IntroCameraMove : public engine::Component {
public:
    engine::GameObject* camera = nullptr;
    std::vector<engine::GameObject*> players;  // the active one is filmed
    float duration = 7.0f;                     // seconds of game time
    float runnerHeight = 1.8f;                 // frames the opening close-up
    float endDistance = 10.0f;                 // the follow camera's place behind the runner
    float endHeight = 5.0f;
    float endLookHeight = 2.5f;

    void onEnable() override;
    void lateUpdate() override;
    // Ends the move at once, the camera at its last place (the intro was skipped).
    void finish();

private:
    struct Shot {
        engine::Vec3 position;
        engine::Vec3 lookAt;
    };
    // Camera position and look-at point at progress t (0..1) around a runner at `at`
    // facing `yaw` degrees.
    Shot shotAt(float t, const engine::Vec3& at, float yaw) const;
    engine::Transform* filmed() const;

    float elapsed = 0.0f;
};

}  // namespace content
