/*
 * Orbits the point at a frame-rate independent speed; without a point it stays still.
 */
#include "track/_RotateCamera.h"

#include "engine/core/Time.h"
#include "engine/core/Transform.h"

void _RotateCamera::update() {
    if (_point) transform().rotateAround(_point->position(), engine::kUp, _rotateSpeed * engine::Time::deltaTime());
}
