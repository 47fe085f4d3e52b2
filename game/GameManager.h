#pragma once
// The game manager: one object for the whole session, across both scenes. It holds the run
// state, the best score and coin total it saves, the selected character, the revive price,
// the mission counters and the link to the stats store.
#include <cstdint>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Singleton.h"
#include "game/GameStates.h"

namespace engine {
class GameObject;
}
class GameStats;

// A recognised swipe.
enum class SwipeDirection : std::int32_t { Up = 0, Left = 1, Right = 2, Down = 3 };

class GameManager : public engine::Component, public engine::Singleton<GameManager> {
public:
    // The run state. Pause is never entered: pausing freezes time instead.
    enum class GameState : std::int32_t { None = 0, Start = 1, Playing = 2, Pause = 3, GameOver = 4 };

    static int bestScore;
    static int totalCoin;  // kept beside the coin balance; saved as "TotalCoins"
    static int currScore;
    static int boostPowerCount;
    static int MegnetPowerCount;
    static int JetpackPowerCount;
    static inline GameManager*& _instance = Singleton::instance;  // cleared when that component goes
    static GameState gameState;
    static int CURRMODE;  // purpose of the last rewarded video whose reward was granted
    static constexpr int FREECOINS = 0;
    static constexpr int COINS2X = 1;
    static constexpr int CONTINIOUS = 2;

    int selectedCharacter = 0;
    GameStats* gamestats = nullptr;  // assigned by the scene that builds this object
    int saveMeCoins = 100;           // the revive price
    int missionThreeCounter = 0;     // magnets picked up since app start
    int missionFourCounter = 0;      // score boosters picked up since app start
    int missionOneCounter = 0;
    bool missionCompleteCheck = false;
    bool playercheck = false;  // inside a tilt-free zone
    bool isDailyTaskComplete = false;
    engine::GameObject* adsManager = nullptr;
    bool isGDRPEnable = false;

    // The singleton; when none is registered yet, the one in the world is adopted and kept
    // across scene loads. Null when the world holds none.
    static GameManager* instance();

    void awake() override;
    void start() override;

    // The consent popup's accept: wakes the ad network registry.
    void OnGDRPActivateAdsMangerClicked();

    // Clears the whole store, then saves the settings with a best score of 0.
    static void Reset();
    static void LoadGameSettings();
    static void SaveGameSettings();
    // The state of the mission key "Mission0" ... "Mission4": "locked" (also while the key
    // is missing, as after Reset), "Unlocked" or "Completed".
    static std::string missionState(const std::string& key);

    // Puts every static back to its value at app start; for tests.
    static void resetStatics();

private:
    static void writeFirstLaunchDefaults();
};
