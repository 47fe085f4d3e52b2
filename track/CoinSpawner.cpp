#include "track/CoinSpawner.h"

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"

namespace {

engine::GameObject& create(const engine::Prefab& pack) {
    return engine::World::current().instantiate(pack, engine::Vec3{0.0f}, engine::Quat{1, 0, 0, 0});
}

}  // namespace

void CoinSpawner::awake() { claim(); }

engine::GameObject& CoinSpawner::GenerateCoins() {
    // An empty list still yields a pack (an empty one), as the chain relies on.
    if (coins.empty()) return create(engine::Prefab{"Coins", nullptr});
    return create(coins[static_cast<size_t>(engine::random::range(0, static_cast<int>(coins.size())))]);
}

engine::GameObject& CoinSpawner::SecondPatchGenerateCoins() { return create(secondPatchCoinsPack); }

engine::GameObject& CoinSpawner::BridgeGenerateCoins() { return create(bridgeCoinsPack); }
