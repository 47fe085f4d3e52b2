#pragma once
// What stands on the road. Wagons and low fences are "Trap" (jump them or steer round),
// spike rows are "Trap" (jump), hurdles are "Hurdles": a board with a gap below it that
// only a rolling runner gets through. Each is built at `at` on the road (its near edge,
// lane centre) facing +z in the given parent, `width` across.
#include <vector>

#include "content/track/TrackArt.h"

namespace content::track {

inline constexpr float kWagonLength = 16.0f;
inline constexpr float kLaneWidth = 3.6f;

GameObject& wagon(GameObject& parent, const Vec3& at, const Vec3& degrees = Vec3(0.0f));
GameObject& fence(GameObject& parent, const Vec3& at, float width = kLaneWidth);
GameObject& hurdle(GameObject& parent, const Vec3& at, float width = kLaneWidth);
GameObject& spikes(GameObject& parent, const Vec3& at, float width = kLaneWidth);

// What a slot of a block holds.
enum class Slot { Free, Wagon, Fence, Hurdle, Spikes };

// An obstacle block at z on the road centred on x: slots of 20 units from 20 ahead of the
// block, one obstacle per occupied slot, described lane by lane for the block's coin rows.
// Left and right must agree on which slots hold wagons, so the block's left-right
// exchange never moves a row into a wagon.
GameObject& block(GameObject& root, float x, float z, const std::vector<Slot>& left, const std::vector<Slot>& center,
                  const std::vector<Slot>& right);

}  // namespace content::track
