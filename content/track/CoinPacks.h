#pragma once
// The coin and the coin packs. A pack is laid at a spawner on a platform and runs along
// the spawner's +z; its coins sit at the height a running runner catches them, or follow
// the arc of a jump.
#include <vector>

#include "engine/core/World.h"

namespace content::track {

// One coin: a trigger tagged "Coin" that spins, with its gold disc as a child.
engine::Prefab coinTemplate();

// The regular packs, one of which is drawn for each regular spawner: a line in each
// lane, a lane change, a jump arc in the middle lane and short rows in all lanes.
std::vector<engine::Prefab> regularPacks();
// Weaves between the wagons of the "SecondPatch" platform.
engine::Prefab secondPatchPack();
// All three lanes across the bridge, arcing over its spikes and low under its hurdle.
engine::Prefab bridgePack();

// Length of road a regular pack needs ahead of its spawner.
inline constexpr float kRegularPackLength = 44.0f;

}  // namespace content::track
