#pragma once
// The three power-ups the generator places, each a glowing model of its own floating at
// the runner's chest height in the middle lane, with a beam of its colour rising from the
// road so it is seen from afar. The root stands 8 units above the road (where the
// generator puts it) and carries the tagged trigger; a child clears it once passed.
#include <vector>

#include "engine/core/World.h"

namespace content::track {

engine::Prefab magnetPowerUp();
engine::Prefab boostPowerUp();
engine::Prefab shieldPowerUp();
std::vector<engine::Prefab> powerUpTemplates();

}  // namespace content::track
