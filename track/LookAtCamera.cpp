/*
 * Turns the object towards a camera, either once in start or on every update, depending on
 * lookOnlyOnAwake.
 */
#include "track/LookAtCamera.h"

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"

void LookAtCamera::start() {
    if (!lookAtCamera) lookAtCamera = engine::Camera::main();
    if (lookOnlyOnAwake) FaceCamera();
}

void LookAtCamera::update() {
    if (!lookOnlyOnAwake) FaceCamera();
}

void LookAtCamera::FaceCamera() {
    if (lookAtCamera) transform().lookAt(lookAtCamera->transform().position(), engine::kUp);
}
