#pragma once
// The run's screen layer: resets the run when the game scene starts, counts down to the
// start, shows score and coins, counts coins into the balance, pauses and resumes, goes
// home or restarts, and fills the results before handing over to the revive offer.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "engine/core/Singleton.h"

namespace engine {
class GameObject;
namespace ui {
class Text;
}
}

class GamePlayUI : public engine::Component, public engine::Singleton<GamePlayUI> {
public:
    engine::GameObject* gameOverPopup = nullptr;
    engine::GameObject* pausePopup = nullptr;
    engine::GameObject* pauseButton = nullptr;  // hidden until the run starts
    engine::ui::Text* topCoinsText = nullptr;
    engine::ui::Text* topScoreText = nullptr;
    engine::ui::Text* gameoverScoreText = nullptr;
    engine::ui::Text* gameoverBestScoreText = nullptr;
    engine::ui::Text* gameoverCoinsText = nullptr;
    // Shown on the game-over card when the run beat the best it shows (an addition).
    engine::GameObject* newBestMarker = nullptr;
    engine::ui::Text* newBestText = nullptr;  // on the marker: "NEW BEST" and this run's score
    engine::GameObject* cameraMovement = nullptr;  // the intro camera move
    engine::GameObject* tapToStart = nullptr;
    engine::GameObject* dailyChalangePannel = nullptr;
    engine::GameObject* mainCamera = nullptr;  // carries the follow camera
    int score = 0;
    int coinsCollected = 0;  // this run's coins, doubled ones included
    std::vector<engine::ui::Text*> countingStartTextList;  // shown from element 2 down to 0
    std::vector<engine::GameObject*> playersList;          // one runner per character

    void awake() override;
    void start() override;
    void update() override;

    void StartGame();
    void OnCoinCollected();
    void doubleCoinENable(bool isDOubleCoins);
    void OnPauseButtonClicked();
    void pauseGame();
    void resumeButtonClicked();
    void OnHomeButtonClicked();
    void OnGameRestartButtonClicked();
    void ShowGameOverPopup();
    void ShowPausePopup();
    void DailyChallengePanelShow();
    void DisableDailyChallengePopUp();
    // The intro and count-down skip to the count-down's last second (a player's tap, click
    // or key, an addition); true while that is still ahead.
    bool introSkippable() const;
    void SkipIntro();

private:
    engine::Routine GamePlayStartUp();
    engine::Routine CountDownLastSecond();
    bool counting() const;
    void resetRun();
    void checkEndOfRunMissions();
    void reportObjectives();

    bool isPopupOpen = false;
    bool inLastSecond = false;  // the count-down's GO has shown
};
