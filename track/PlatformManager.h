#pragma once
// The endless road: builds the first platforms end to end along +z and then, each time
// the runner passes a platform's marker, hides that platform and places a hidden one of
// the pool at the far end, with fresh coin packs and a power-up offer.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Routine.h"
#include "engine/core/World.h"

namespace engine {
class GameObject;
}
class CoinSpawner;

class PlatformManager : public engine::Component {
public:
    static PlatformManager* instance;
    // Recycles since the app started, for the run statistics.
    static int recycleCount;

    engine::Vec3 startPos{0.0f};             // root of the first platform
    std::vector<engine::Prefab> platform;    // template of the i-th platform built at start
    engine::Vec3 spawnPoint{0.0f};           // root of the next platform: the chain's far end
    engine::GameObject* coinSpawnPoint = nullptr;  // spawner being filled with a pack
    std::vector<engine::GameObject*> coinsList;    // every pack laid, oldest first
    std::vector<engine::GameObject*> activePaths;  // the pool, in build order
    int minNoOfPlatform = 4;                       // platforms built at start
    engine::GameObject* coin = nullptr;            // the pack created last

    ~PlatformManager() override;

    void awake() override;
    void start() override;

    // Recycles the platform whose root is temp: called by its marker.
    void RePosition(engine::GameObject& temp);

    static void resetStatics();

private:
    engine::Routine BuildInitialChain();
    void LayCoins(engine::GameObject& root);
    void LayPack(engine::GameObject& root, const char* spawnerName, engine::GameObject& (CoinSpawner::*make)());
    void RemovePacksOf(const engine::GameObject& root);
    void DropOldestPack();
    // A uniformly drawn hidden member of the pool; null when none is hidden.
    engine::GameObject* ChooseHiddenPlatform();
    void AdvanceSpawnPoint(engine::GameObject& root);
    void OfferLetter(const engine::Vec3& at);
    void OfferPowerUp(const engine::Vec3& at);
};
