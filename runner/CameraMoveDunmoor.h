#pragma once
// A camera rig that glides forward along its own axis to show the road, with two
// developer views (Q, W) and a glide switch (A on, S off).
#include "engine/core/Component.h"

namespace engine {
class GameObject;
}

class CameraMoveDunmoor : public engine::Component {
public:
    float moveSpeed = 0;
    engine::GameObject* mainCamera = nullptr;  // the camera inside the rig
    bool bPlay = false;                        // gliding on

    void start() override;
    void fixedUpdate() override;

private:
    void view1();
    void view2();
};
