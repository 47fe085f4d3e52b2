#pragma once
// The platform templates of the endless road. Each root is tagged with its coin layout,
// starts and ends on a +z stretch at the middle of the road, ends in "Spwan Point" and
// carries a checkpoint at its start and the recycle marker at its end. Bends turn right
// (or left) and back, so every platform hands the road on heading +z.
#include <vector>

#include "engine/core/World.h"

namespace content::track {

// In the order the road is first built: the start, then six more that are shown, then
// the spares the road draws from as it goes.
std::vector<engine::Prefab> platformTemplates();

}  // namespace content::track
