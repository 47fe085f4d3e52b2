#pragma once
// A simpler follow camera: keeps its offset along world z and follows the runner's x and
// height smoothly, without turning.
#include <vector>

#include "engine/core/Component.h"

namespace engine {
class GameObject;
class Transform;
}

class CameraFollowScript : public engine::Component {
public:
    engine::Transform* target = nullptr;
    float horizontalSpeed = 2;
    std::vector<engine::GameObject*> playersList;  // one runner per character
    float baseHeight = 0;
    engine::Transform* lerpHeight = nullptr;
    engine::Transform* lerpBase = nullptr;

    void awake() override;
    void lateUpdate() override;

private:
    float distance = 0;  // z offset from the target
    float height = 0;
    float currentHeight = 0;
    float currentXPos = 0;
    float currentBaseHeight = 0;
};
