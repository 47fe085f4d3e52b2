#pragma once
// The coin pack factory: each call creates a new pack at the origin; the platform chain
// parents and places it.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Singleton.h"
#include "engine/core/World.h"

class CoinSpawner : public engine::Component, public engine::Singleton<CoinSpawner> {
public:
    std::vector<engine::Prefab> coins;      // the regular packs, one drawn per request
    engine::Prefab bridgeCoinsPack;         // for platforms tagged "Bridge"
    engine::Prefab secondPatchCoinsPack;    // for the first spawner of "SecondPatch" platforms

    void awake() override;

    engine::GameObject& GenerateCoins();
    engine::GameObject& SecondPatchGenerateCoins();
    engine::GameObject& BridgeGenerateCoins();

};
