#pragma once
// Keeps its forward axis on a camera (the main one unless told), once or every frame.
#include "engine/core/Component.h"

namespace engine {
class Camera;
}

class LookAtCamera : public engine::Component {
public:
    engine::Camera* lookAtCamera = nullptr;
    bool lookOnlyOnAwake = false;

    void start() override;
    void update() override;

private:
    void FaceCamera();
};
