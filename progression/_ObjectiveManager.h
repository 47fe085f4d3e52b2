#pragma once
// The objective ladder: five objectives with growing targets, one current at a time, each
// shown with its text and a skip button with its price. A run reports its figures at each
// crash; meeting the current objective's target grows that target and unlocks its skip
// button, and a skip, paid from the coin balance like every purchase, moves the ladder on
// by one.
//
// The manager lives in both scenes: the menu's shows the ladder, the game scene's takes
// the run's reports. A met objective is saved ("ObjectiveMet", 1 while met and not yet
// skipped), so its skip button stays unlocked across scenes and restarts until skipped.
#include <array>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Saturating.h"
#include "engine/core/Singleton.h"

namespace engine {
class GameObject;
namespace ui {
class Button;
class Text;
}  // namespace ui
}  // namespace engine

class _ObjectiveManager : public engine::Component, public engine::Singleton<_ObjectiveManager> {
public:
    static constexpr int kObjectives = 5;
    static inline _ObjectiveManager*& Instance = Singleton::instance;

    std::vector<std::string> _objectivesList;
    // UI of the ladder's popup, owned by its scene; empty in the game scene.
    std::array<engine::ui::Text*, kObjectives> mission_Text{};
    std::array<engine::ui::Button*, kObjectives> mission_Buttons{};
    std::array<engine::ui::Text*, kObjectives> mission_ButtonsText{};
    std::array<int, kObjectives> coinsToSkip{};
    bool IsComplete = false;
    int currentIndex = 0;
    engine::GameObject* ObjectivePanel = nullptr;
    engine::GameObject* notEnoughCoins = nullptr;  // shown for a moment when a skip is refused

    static constexpr const char* kMetKey = "ObjectiveMet";
    static constexpr float kNoticeSeconds = 0.5f;

    void awake() override;

    void GetDataFromPrefs();
    void SetDataToPrefs();
    void InitObjectives();
    void Update_Objectives();
    // A run's figure under its key: "Coins", "Meters", "Score", "Magnet", "Score Booster".
    void IsObjectiveComplete(int value, const std::string& key);
    void SkipMission1();
    void SkipMission2();
    void SkipMission3();
    void SkipMission4();
    void SkipMission5();
    // Opens the ladder's popup over the missions popup.
    void OpenObjectivePanel();
    // Closes the ladder's popup.
    void OnMissionButtonClicked();
    void NotEnoughCoinHide();

    int target(int objective) const;

private:
    bool canPay(int objective) const;
    void skip(int objective, void (_ObjectiveManager::*grow)());
    void growCoins() { _Coins = engine::saturatingAdd(_Coins, _Coins); }
    void growDistance() { _Distance = engine::saturatingAdd(_Distance, _Distance); }
    void growScore() { _Score = engine::saturatingAdd(_Score, _Score); }
    void growMagnets() { _MagnetsPicks = engine::saturatingAdd(_MagnetsPicks, 2); }
    void growBoosters() { _ScoreBoosterPicks = engine::saturatingAdd(_ScoreBoosterPicks, 2); }

    int _Coins = 100;
    int _Distance = 500;
    int _Score = 5000;
    int _MagnetsPicks = 2;
    int _ScoreBoosterPicks = 2;
};
