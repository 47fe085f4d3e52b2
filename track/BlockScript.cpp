/*
 * Mirrors a block's side lanes at random in start() and computes where slots begin, so code that
 * reads the lanes has to do so after the swap.
 */
#include "track/BlockScript.h"

#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/Links.h"
#include "engine/core/Random.h"
#include "runner/PlayerConstants.h"

void BlockScript::start() {
    if (engine::random::value() < 0.5f) std::swap(leftLaneItem, rightLaneItem);
}

// With the default lengths slot 2 begins 20 + 20 * 2 = 60 ahead. A negative lane casts to a huge
// index and, like missing tuning, gets offset 0.
engine::Vec3 BlockScript::slotStart(int lane, int slot) const {
    const PlayerConstants* tuning = engine::linked(PlayerConstants::instance);
    const auto index = static_cast<size_t>(lane);
    const float laneX = tuning && index < tuning->lanePositions.size() ? tuning->lanePositions[index] : 0.0f;
    return transform().position() +
           engine::Vec3(laneX, 0.0f, initialTrainGap + trainLength * static_cast<float>(slot));
}
