/*
 * Holds the game's static counters and moves them between memory and the preference store. The
 * order of calls matters: awake() first registers the object and only then loads, because
 * LoadGameSettings() reaches the stats store through instance(), and start() fills in missing keys
 * afterwards. The statics belong to the class, so they carry over from scene to scene until
 * something reloads or resets them.
 */
#include "game/GameManager.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/storage/Prefs.h"
#include "persistence/GameStats.h"

int GameManager::bestScore = 0;
int GameManager::totalCoin = 0;
int GameManager::currScore = 0;
int GameManager::boostPowerCount = 0;
int GameManager::MegnetPowerCount = 0;
int GameManager::JetpackPowerCount = 0;
GameManager::GameState GameManager::gameState = GameManager::GameState::None;
// -1 stands for no video yet, as the three purposes are 0, 1 and 2.
int GameManager::CURRMODE = -1;

namespace {
constexpr int kMissionCount = 5;
constexpr const char* kMissionLocked = "locked";
}

GameManager* GameManager::instance() { return found(engine::Lifetime::Session); }

// A duplicate only destroys itself: loading again would reset the coin total to the
// balance, losing what the runs since app start added to it.
void GameManager::awake() {
    if (!claim(engine::Duplicate::DestroysItself, engine::Lifetime::Session)) return;
    LoadGameSettings();
}

void GameManager::start() { writeFirstLaunchDefaults(); }

void GameManager::OnGDRPActivateAdsMangerClicked() {
    if (adsManager) adsManager->setActive(true);
}

// Each key is tested on its own, so a value the player already has is kept and a key that is
// absent from an older save still gets its default.
void GameManager::writeFirstLaunchDefaults() {
    engine::KeyValueStore& store = engine::prefs();
    if (!store.hasKey("BestScore")) store.setInt("BestScore", 0);
    if (!store.hasKey("SoundStatus")) store.setInt("SoundStatus", 1);
    for (int i = 0; i < kMissionCount; ++i) {
        const std::string key = "Mission" + std::to_string(i);
        if (!store.hasKey(key)) store.setString(key, kMissionLocked);
    }
    engine::log::debug("GameManager - Start Called");
}

// Only the best score is zeroed in memory, so the coin total and the power counts are written back
// as they stand. The mission keys stay missing, which missionState() reads as locked.
void GameManager::Reset() {
    engine::prefs().deleteAll();
    bestScore = 0;
    SaveGameSettings();
}

void GameManager::LoadGameSettings() {
    engine::KeyValueStore& store = engine::prefs();
    // The current value is the fallback, so a missing key leaves the static unchanged.
    bestScore = store.getInt("BestScore", bestScore);
    // The coin balance lives in the stats store; without one the total stays as it is.
    if (GameManager* manager = instance(); manager && manager->gamestats)
        totalCoin = manager->gamestats->CoinsCount();
    boostPowerCount = store.getInt("BoostPower", boostPowerCount);
    MegnetPowerCount = store.getInt("MegnetPower", MegnetPowerCount);
}

void GameManager::SaveGameSettings() {
    engine::KeyValueStore& store = engine::prefs();
    store.setInt("BestScore", bestScore);
    store.setInt("TotalCoins", totalCoin);
    store.setInt("BoostPower", boostPowerCount);
    store.setInt("MegnetPower", MegnetPowerCount);
}

std::string GameManager::missionState(const std::string& key) {
    return engine::prefs().getString(key, kMissionLocked);
}

void GameManager::resetStatics() {
    bestScore = 0;
    totalCoin = 0;
    currScore = 0;
    boostPowerCount = 0;
    MegnetPowerCount = 0;
    JetpackPowerCount = 0;
    Singleton::resetStatics();
    gameState = GameState::None;
    CURRMODE = -1;
}
