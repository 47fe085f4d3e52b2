/*
 * Glides a camera rig forward at a steady speed and lets keys change the view or stop the glide.
 * Each view sets both the rig's position and the camera's pose inside it.
 */
#include "runner/CameraMoveDunmoor.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"

void CameraMoveDunmoor::start() {
    bPlay = true;
    view1();
    moveSpeed = 6;
}

// Low, straight down the road.
void CameraMoveDunmoor::view1() {
    // The rig also returns to x and z 0, so choosing a view starts the road again.
    transform().setPosition({0.0f, -0.8f, 0.0f});
    if (!mainCamera) return;
    mainCamera->transform().setLocalPosition({0.0f, 3.0f, 0.0f});
    mainCamera->transform().setLocalEulerAngles({10.0f, 0.0f, 0.0f});
}

// High, from the side.
void CameraMoveDunmoor::view2() {
    transform().setPosition({0.0f, 5.0f, 0.0f});
    if (!mainCamera) return;
    mainCamera->transform().setLocalPosition({15.0f, 5.0f, 20.0f});
    mainCamera->transform().setLocalEulerAngles({20.0f, -90.0f, 0.0f});
}

// Keys are polled while held, and S is read after A, so S wins when both are down.
void CameraMoveDunmoor::fixedUpdate() {
    if (engine::Input::getKey(engine::Key::Q)) view1();
    if (engine::Input::getKey(engine::Key::W)) view2();
    if (engine::Input::getKey(engine::Key::A)) bPlay = true;
    if (engine::Input::getKey(engine::Key::S)) bPlay = false;
    if (bPlay) transform().translate(transform().forward() * (engine::Time::smoothDeltaTime() * moveSpeed));
}
