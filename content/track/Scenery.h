#pragma once
// What moves around the road without being in the way: lanterns that bob beside it,
// flags that turn to the camera, windmills and balloons on the land below, birds over
// the start, and the arch the run starts under.
#include "content/track/TrackArt.h"

namespace content::track {

void lantern(GameObject& root, const Vec3& at);
void flag(GameObject& root, const Vec3& at, const Material& cloth);
void windmill(GameObject& root, const Vec3& at);
void balloon(GameObject& root, const Vec3& at, const Material& envelope);
void birds(GameObject& root, const Vec3& at);
// A slow cloud high over the land.
void cloud(GameObject& root, const Vec3& at, float size);
// An arch over the road that shows for the first seconds of the run, then goes.
void startArch(GameObject& root, float z);
// Lanterns and flags along both sides of a straight from z0 to z1 centred on x.
void dressStraight(GameObject& root, float x, float z0, float z1);

}  // namespace content::track
