/*
 * Keeps a pool of platforms moving to the far end of the road. The routine begun in start() fills
 * activePaths and lays the first coins; after that RePosition hides a passed platform, draws a
 * hidden one and places it at spawnPoint. That point ties both together: showing a platform moves
 * it to the platform's own end marker, so the next one joins on. coinsList holds the laid packs,
 * each parented to its platform, which is how a reused platform's old packs are found.
 */
#include "runner/Tags.h"
#include "track/PlatformManager.h"

#include <algorithm>
#include <string>
#include <unordered_map>

#include "engine/core/GameObject.h"
#include "engine/core/Links.h"
#include "engine/core/Random.h"
#include "progression/_DailyChallengeManager.h"
#include "track/CoinSpawner.h"
#include "track/PowerUpGenerator.h"

PlatformManager* PlatformManager::instance = nullptr;
int PlatformManager::recycleCount = 0;

namespace {

// Platforms built at start from this index on are hidden spares.
constexpr int kVisibleAtStart = 7;
constexpr float kChainStepSeconds = 0.1f;
const engine::Vec3 kLetterOffset{0.0f, 7.0f, 20.0f};

using MakePack = engine::GameObject& (CoinSpawner::*)();

// Pairs the name of a platform's child, where a pack goes, with the CoinSpawner method that makes
// the pack.
struct PackSlot {
    const char* spawner;
    MakePack make;
};

// Coin packs laid on a platform, by the tag of its root, in the order they are laid.
const std::vector<PackSlot>& layoutFor(const std::string& tag) {
    static const std::unordered_map<std::string, std::vector<PackSlot>> layouts{
        {tag::kMore,
         {{"Coin Spawner", &CoinSpawner::GenerateCoins},
          {"Coin Spawner1", &CoinSpawner::GenerateCoins},
          {"Coin Spawner2", &CoinSpawner::GenerateCoins}}},
        {tag::kSecondPatch,
         {{"Coin Spawner", &CoinSpawner::SecondPatchGenerateCoins},
          {"Coin Spawner1", &CoinSpawner::GenerateCoins},
          {"Coin Spawner3", &CoinSpawner::GenerateCoins}}},
        {tag::kDouble, {{"Coin Spawner", &CoinSpawner::GenerateCoins}, {"Coin Spawner1", &CoinSpawner::GenerateCoins}}},
        {tag::kUntagged, {{"Coin Spawner", &CoinSpawner::GenerateCoins}}},
        {tag::kBridge, {{"Coin Spawner", &CoinSpawner::BridgeGenerateCoins}}},
    };
    // A tag without a layout gets this empty list, so its platform is given no coins.
    static const std::vector<PackSlot> none;
    auto it = layouts.find(tag);
    return it == layouts.end() ? none : it->second;
}

}  // namespace

// The check keeps a manager that has since taken over the instance from being unregistered by the
// older one's end.
PlatformManager::~PlatformManager() {
    if (instance == this) instance = nullptr;
}

void PlatformManager::awake() { instance = this; }

void PlatformManager::start() {
    spawnPoint = startPos;
    startRoutine(BuildInitialChain());
}

// Builds one platform per step, never more than there are templates. With ten, indexes 0 to 6 stay
// visible, 7 to 9 become spares, and letters are offered at the odd indexes.
engine::Routine PlatformManager::BuildInitialChain() {
    const int count = std::min(minNoOfPlatform, static_cast<int>(platform.size()));
    for (int i = 0; i < count; ++i) {
        engine::GameObject& built =
            engine::World::current().instantiate(platform[static_cast<size_t>(i)], spawnPoint, engine::Quat{1, 0, 0, 0});
        // The first platform, where the road begins, gets no coins, letter or power-up.
        if (i > 0) {
            LayCoins(built);
            if (i % 2 == 1) OfferLetter(spawnPoint + kLetterOffset);
            OfferPowerUp(spawnPoint);
            if (i >= kVisibleAtStart) built.setActive(false);
        }
        // The offers above need spawnPoint to be this platform's root still, so it moves only now.
        // Spares leave it alone, which lets the first recycled platform join the last visible one.
        if (i < kVisibleAtStart) AdvanceSpawnPoint(built);
        activePaths.push_back(&built);
        co_await engine::wait(kChainStepSeconds);
    }
}

void PlatformManager::RePosition(engine::GameObject& temp) {
    ++recycleCount;
    DropOldestPack();
    // Hidden before the draw, so the passed platform is itself a candidate, and the only one when
    // the pool has no other hidden member.
    temp.setActive(false);
    engine::GameObject* next = ChooseHiddenPlatform();
    if (!next) return;
    next->transform().setPosition(spawnPoint);
    // From here on spawnPoint is the far end of the platform just placed, so the letter and
    // power-up below are offered there and not at its root.
    AdvanceSpawnPoint(*next);
    next->setActive(true);
    OfferLetter(spawnPoint + kLetterOffset);
    OfferPowerUp(spawnPoint);
    // The pack destroyed above must leave the list before RemovePacksOf walks it and reads each
    // entry's parent.
    if (!coinsList.empty()) coinsList.erase(coinsList.begin());
    RemovePacksOf(*next);
    LayCoins(*next);
}

void PlatformManager::DropOldestPack() {
    if (!coinsList.empty()) engine::World::current().destroy(*coinsList.front());
}

engine::GameObject* PlatformManager::ChooseHiddenPlatform() {
    // The loop below redraws until it hits a hidden platform, so it ends only because this scan
    // found one; an empty pool also returns here.
    const bool anyHidden = std::any_of(activePaths.begin(), activePaths.end(),
                                       [](const engine::GameObject* p) { return !p->activeSelf(); });
    if (!anyHidden) return nullptr;
    const int count = static_cast<int>(activePaths.size());
    for (;;) {
        engine::GameObject* candidate = activePaths[static_cast<size_t>(engine::random::range(0, count))];
        if (!candidate->activeSelf()) return candidate;
    }
}

// Each platform template needs this child: without it the end stays put and the next platform
// lands on the same spot.
void PlatformManager::AdvanceSpawnPoint(engine::GameObject& root) {
    if (engine::Transform* end = engine::linked(root.transform().find("Spwan Point"), "Spwan Point"))
        spawnPoint = end->position();
}

// A reused platform still carries the packs of its earlier use; they go before the new
// ones are laid, so coins never pile up on one spot and the pack list stays bounded.
void PlatformManager::RemovePacksOf(const engine::GameObject& root) {
    std::erase_if(coinsList, [&](engine::GameObject* pack) {
        if (pack->transform().parent() != &root.transform()) return false;
        engine::World::current().destroy(*pack);
        return true;
    });
}

void PlatformManager::LayCoins(engine::GameObject& root) {
    for (const PackSlot& slot : layoutFor(root.tag())) LayPack(root, slot.spawner, slot.make);
}

void PlatformManager::LayPack(engine::GameObject& root, const char* spawnerName, MakePack make) {
    engine::Transform* spawner = engine::linked(root.transform().find(spawnerName), spawnerName);
    if (!spawner || !engine::linked(CoinSpawner::instance)) return;
    coinSpawnPoint = &spawner->gameObject();
    coin = &(CoinSpawner::instance->*make)();
    // RemovePacksOf recognises a pack by this parent. Position and rotation are set after
    // parenting, so they are the final ones.
    coin->setParent(&root);
    coinsList.push_back(coin);
    coin->transform().setPosition(spawner->position());
    coin->transform().setRotation(spawner->rotation());
}

void PlatformManager::OfferLetter(const engine::Vec3& at) {
    if (!engine::linked(_DailyChallengeManager::Instance)) return;
    // A null letter means there is none to offer, and nothing is placed.
    if (engine::GameObject* letter = _DailyChallengeManager::Instance->GetAlphabet()) letter->transform().setPosition(at);
}

void PlatformManager::OfferPowerUp(const engine::Vec3& at) {
    if (auto* generator = engine::linked(PowerUpGenerator::instance)) generator->GenerateRandomPower(at);
}

void PlatformManager::resetStatics() {
    instance = nullptr;
    recycleCount = 0;
}
