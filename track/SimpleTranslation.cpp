/*
 * Moves the object each frame, scaled by frame time so speed doesn't depend on frame rate.
 */
#include "track/SimpleTranslation.h"

#include "engine/core/Time.h"
#include "engine/core/Transform.h"

void SimpleTranslation::update() { transform().translate(direction * speed * engine::Time::deltaTime()); }
