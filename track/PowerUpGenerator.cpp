/*
 * Places random power-ups on request, with isPowerOnScreen as the gate that other scripts may
 * reopen.
 */
#include "track/PowerUpGenerator.h"

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"

namespace {
constexpr float kClearEverySeconds = 10.0f;
const engine::Vec3 kAboveRoad{0.0f, 8.0f, 0.0f};
}  // namespace

void PowerUpGenerator::awake() { claim(); }

void PowerUpGenerator::start() {
    // The tick keeps its own clock: a placement 4 s after one tick blocks further ones for at most
    // 6 s.
    invokeRepeating("ClearPowerOnScreen", 0.0f, kClearEverySeconds, [this] { isPowerOnScreen = false; });
}

void PowerUpGenerator::GenerateRandomPower(const engine::Vec3& pos) {
    // An empty list returns before the flag is set.
    if (isPowerOnScreen || powerUps.empty()) return;
    isPowerOnScreen = true;
    const int index = engine::random::range(0, static_cast<int>(powerUps.size()));
    engine::World::current().instantiate(powerUps[static_cast<size_t>(index)], pos + kAboveRoad,
                                         engine::Quat{1, 0, 0, 0});
}
