/*
 * Lays a line of pooled coins, one per short wait, so the work is spread over time. The runner's z
 * is read once at the start; the line then grows from there whatever the runner does.
 */
#include "track/UpperCoinsScript.h"

#include "engine/core/GameObject.h"
#include "engine/core/Links.h"
#include "engine/core/Random.h"
#include "runner/PlayerConstants.h"
#include "runner/PlayerScript.h"
#include "track/ObjectPooling.h"
#include "track/ObjectPoolingManager.h"

namespace {

constexpr float kLeadDistance = 100.0f;
constexpr double kCoinStepSeconds = 0.01;
constexpr int kCoinsPerStretch = 10;

// Over the center the line moves to a side lane; from a side lane it comes back.
float nextLineX(float x, const std::vector<float>& lanes) {
    // Relies on the center lane's offset being 0, since x = 0 is what counts as center.
    if (x != 0.0f) return lanes[1];
    return engine::random::range(0, 2) == 0 ? lanes[0] : lanes[2];
}

}  // namespace

void UpperCoinsScript::awake() { claim(); }

void UpperCoinsScript::CreateJetpackCoins() { startRoutine(LayAirLine()); }

engine::Routine UpperCoinsScript::LayAirLine() {
    const PlayerConstants* tuning = engine::linked(PlayerConstants::instance);
    ObjectPooling* pool = engine::linked(ObjectPoolingManager::instance) ? ObjectPoolingManager::instance->coinPool : nullptr;
    // nextLineX reads lanes 0 to 2, hence the minimum of three.
    if (!tuning || !pool || !engine::linked(PlayerScript::instance) || tuning->lanePositions.size() < 3) co_return;
    float z = PlayerScript::instance->transform().position().z + kLeadDistance;
    float x = 0.0f;
    for (int count = 0; count < tuning->numberOfUpperCoins;) {
        ++count;
        // Coins 1 to 9 lie over the center, 10 to 19 over a side lane, 20 to 29 over the center
        // again.
        if (count % kCoinsPerStretch == 0) x = nextLineX(x, tuning->lanePositions);
        z += tuning->gapBetweenCoins;
        engine::GameObject& coin = pool->GetObject();
        coin.transform().setPosition({x, tuning->jetPackHeight, z});
        // Showing the coin marks it as taken; otherwise the next GetObject would return it again.
        coin.setActive(true);
        co_await engine::wait(kCoinStepSeconds);
    }
}
