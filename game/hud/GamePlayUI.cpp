/*
 * Drives the in-game screen from the count-down to the game-over popup. start() resets the run and
 * starts a chain of two routines that ends by setting the run state to Start and enabling the
 * swipes; StartGame() then moves it on to Playing. While the run lasts, update() derives the score
 * from the runner's position and OnCoinCollected() adds up the coins, and ShowGameOverPopup()
 * passes both figures to the texts, the missions and the objectives. Pausing leaves the run state
 * alone and works through the global time scale, which the resume, home and restart buttons set
 * back to 1.
 */
#include "game/hud/GamePlayUI.h"

#include <algorithm>
#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Links.h"
#include "engine/core/Log.h"
#include "engine/core/Saturating.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/render/RenderSettings.h"
#include "engine/storage/Prefs.h"
#include "engine/ui/Text.h"
#include "engine/ui/Tween.h"
#include "ads/AdEmpty.h"
#include "ads/AdsManager.h"
#include "game/GameManager.h"
#include "game/SoundManager.h"
#include "menus/SaveMePopUp.h"
#include "persistence/GameStats.h"
#include "progression/_ObjectiveManager.h"
#include "runner/PlayerCollisionDetector.h"
#include "runner/FollowAI.h"
#include "runner/PlayerFollowCamera.h"
#include "runner/PlayerPowerManager.h"
#include "runner/PlayerScript.h"
#include "runner/SwipeControl.h"

namespace {

// The helpers here accept null, so a scene may leave out a label or panel without checks at each
// call.
void setText(engine::ui::Text* label, int value) {
    if (label) label->text = std::to_string(value);
}

void setShown(engine::GameObject* object, bool shown) {
    if (object) object->setActive(shown);
}

void setShown(engine::ui::Text* label, bool shown) {
    if (label) label->gameObject().setActive(shown);
}

void stopFootsteps() {
    SoundManager* sound = engine::linked(SoundManager::instance());
    if (sound && sound->otherloop) sound->otherloop->stop();
}

GameStats* stats() {
    GameManager* manager = engine::linked(GameManager::instance());
    return manager ? manager->gamestats : nullptr;
}

SwipeControl* swipeControl() { return engine::linked(engine::World::current().findObjectOfType<SwipeControl>()); }

// Writes "Unlocked" to a mission that is still locked and flags the achievement.
void unlockMission(const std::string& key) {
    // A missing key also reads as locked and can be unlocked. A mission already unlocked or
    // completed is left alone, so a later run neither sets it back nor raises the flag again.
    if (GameManager::missionState(key) != "locked") return;
    engine::prefs().setString(key, "Unlocked");
    if (GameManager* manager = engine::linked(GameManager::instance())) manager->missionCompleteCheck = true;
}

}  // namespace

void GamePlayUI::awake() {
    claim();
    // Clears the GameOver that a restart leaves in this static; introSkippable() needs None to
    // allow a skip.
    GameManager::gameState = GameManager::GameState::None;
}

void GamePlayUI::start() {
    resetRun();
    startRoutine(GamePlayStartUp());
}

void GamePlayUI::resetRun() {
    if (SoundManager* sound = engine::linked(SoundManager::instance())) sound->PlayRunningLoop(false);
    engine::RenderSettings::current().fog = true;
    GameManager* manager = engine::linked(GameManager::instance());
    // The manager outlives the scene, so a revive price changed in the last run has to be put back
    // here.
    if (manager) manager->saveMeCoins = 100;

    // All players are hidden first so that just the selected one ends up visible. An index outside
    // the list shows none.
    for (engine::GameObject* player : playersList) setShown(player, false);
    const int selected = manager ? manager->selectedCharacter : 0;
    if (selected >= 0 && selected < static_cast<int>(playersList.size())) setShown(playersList[selected], true);

    // Swipes stay off during the intro; CountDownLastSecond() turns them on.
    if (SwipeControl* swipe = swipeControl()) swipe->setEnabled(false);

    setText(topCoinsText, 0);
    setText(topScoreText, 0);
    coinsCollected = 0;
    isPopupOpen = false;

    setShown(cameraMovement, true);
    setShown(pauseButton, false);
}

// Counted from the start of the scene, the first text shows after about 7 s, the second at 7.75 s,
// and the last second begins at 8.25 s. The run state becomes Start at 9.25 s and the footsteps
// follow at 9.75 s.
engine::Routine GamePlayUI::GamePlayStartUp() {
    co_await engine::wait(6.5);
    co_await engine::wait(0.5);
    // The count-down texts, when the scene has all three.
    if (counting()) setShown(countingStartTextList[2], true);
    co_await engine::wait(0.75);
    if (counting()) {
        setShown(countingStartTextList[1], true);
        setShown(countingStartTextList[2], false);
    }
    co_await engine::wait(0.5);
    startRoutine(CountDownLastSecond());
}

bool GamePlayUI::counting() const { return countingStartTextList.size() >= 3; }

// From the GO to the run's start, and the footsteps and chasers half a second after.
engine::Routine GamePlayUI::CountDownLastSecond() {
    // Set before the first wait, so a skip arriving from now on is refused and cannot start this
    // sequence twice.
    inLastSecond = true;
    // Both earlier texts are hidden because a skip can land here while either of them is showing.
    if (counting()) {
        setShown(countingStartTextList[2], false);
        setShown(countingStartTextList[1], false);
        setShown(countingStartTextList[0], true);
    }
    if (SoundManager* sound = engine::linked(SoundManager::instance())) sound->PlaycastleGate();
    co_await engine::wait(0.5);
    if (counting()) setShown(countingStartTextList[0], false);
    co_await engine::wait(0.5);

    GameManager::gameState = GameManager::GameState::Start;
    if (SwipeControl* swipe = swipeControl()) {
        swipe->OnMOVEDOWN();
        swipe->setEnabled(true);
    }
    isPopupOpen = false;
    co_await engine::wait(0.5);

    if (SoundManager* sound = engine::linked(SoundManager::instance())) sound->Play_OtherLoop(sound->footSound);
    engine::log::debug("良子跟随玩家移动播放run动画");
    for (FollowAI* chaser : engine::World::current().findObjectsOfType<FollowAI>()) chaser->PlayAnim(false);
}

bool GamePlayUI::introSkippable() const { return !inLastSecond && GameManager::gameState == GameManager::GameState::None; }

void GamePlayUI::SkipIntro() {
    if (!introSkippable()) return;
    // Drops the waiting start-up routine, which would otherwise start a second last second later
    // on.
    stopAllRoutines();
    startRoutine(CountDownLastSecond());
}

void GamePlayUI::StartGame() {
    // Repeated calls do nothing once the run is being played.
    if (GameManager::gameState == GameManager::GameState::Playing) return;
    GameManager::gameState = GameManager::GameState::Playing;
    if (mainCamera)
        if (auto* follow = mainCamera->getComponent<PlayerFollowCamera>()) follow->setEnabled(true);
    setShown(topScoreText, true);
    setShown(tapToStart, false);
    setShown(pauseButton, true);
}

void GamePlayUI::update() {
    if (const PlayerScript* runner = engine::linked(PlayerScript::instance)) {
        // At z = 105.7 and x = 1.5 the sum is 103.7 + 1.5 - 2 = 103.2, so the score is 103. Near
        // the start the sum is negative and the score is held at 0. Without a runner the last
        // score stays.
        const engine::Vec3 at = runner->transform().position();
        // The score follows the position along the path; truncation goes toward zero.
        score = std::max(0, static_cast<int>((at.z - 2.0f) + at.x - 2.0f));
    }
    setText(topScoreText, score);
    setText(topCoinsText, coinsCollected);
}

// The coin goes both to this run's count and to the lasting balance, which stops at the integer
// limit instead of wrapping. A boosted coin counts as two everywhere, so 250 of them reach the 500
// that Mission0 asks for.
void GamePlayUI::OnCoinCollected() {
    const bool doubled = engine::linked(PlayerPowerManager::instance) && PlayerPowerManager::instance->isScoreBoostEnabled;
    const int amount = doubled ? 2 : 1;
    coinsCollected += amount;
    if (GameStats* balance = stats()) balance->CoinsCount(engine::saturatingAdd(balance->CoinsCount(), amount));
    setText(topCoinsText, coinsCollected);
}

void GamePlayUI::doubleCoinENable(bool /*isDOubleCoins*/) {}

void GamePlayUI::OnPauseButtonClicked() {
    // Blocks a second opening while the popup is up; a repeated click only asks for the native
    // advert again. The popup grows from zero in 0.25 s, just inside the 0.3 s before pauseGame
    // runs, and resumeButtonClicked() cancels that call by its name.
    if (!isPopupOpen) {
        isPopupOpen = true;
        setShown(pausePopup, true);
        AdsManager::ShowGameStateAd(eGameStates::MAINMENU);
        if (pausePopup) {
            pausePopup->transform().setLocalScale(engine::Vec3(0.0f));
            engine::tween::scale(*pausePopup, engine::Vec3(1.0f), 0.25f, engine::tween::Ease::OutBack);
        }
        stopFootsteps();
        // Time stops once the popup has grown.
        invoke("pauseGame", 0.3f, [this] { pauseGame(); });
    }
    if (auto* ads = engine::linked(AdEmpty::Instance)) ads->ADShowNative(true);
}

void GamePlayUI::pauseGame() { engine::Time::setTimeScale(0.0f); }

// A pause still pending (the popup growing) is called off, or it would stop time after
// the popup has gone.
void GamePlayUI::resumeButtonClicked() {
    cancelInvoke("pauseGame");
    SoundManager* sound = engine::linked(SoundManager::instance());
    // Relies on the footstep clip still being set on the source from the end of the count-down.
    if (sound && sound->otherloop) sound->otherloop->play();
    isPopupOpen = false;
    setShown(pausePopup, false);
    engine::Time::setTimeScale(1.0f);
}

void GamePlayUI::OnHomeButtonClicked() {
    // The time scale is global, so leaving it at 0 would carry the freeze into the menu.
    engine::Time::setTimeScale(1.0f);
    stopFootsteps();
    engine::World::current().loadScene("MainMenu");
    if (auto* ads = engine::linked(AdEmpty::Instance)) ads->ADShowNative(true);
}

void GamePlayUI::OnGameRestartButtonClicked() {
    // Ends the old run at once; awake() of the reloaded scene sets the state back to None.
    GameManager::gameState = GameManager::GameState::GameOver;
    isPopupOpen = false;
    engine::Time::setTimeScale(1.0f);
    engine::World::current().loadScene("GamePlay");
    if (auto* ads = engine::linked(AdEmpty::Instance)) ads->ADShowNative(true);
}

void GamePlayUI::ShowGameOverPopup() {
    setText(gameoverScoreText, score);
    setText(gameoverBestScoreText, GameManager::bestScore);
    // Strictly greater: with a best of 1200, a run of 1200 shows no marker and 1201 does. The
    // stored best is not raised here, so the text above shows the best from before.
    setShown(newBestMarker, score > GameManager::bestScore);
    if (newBestText) newBestText->say("gameover.new_best_score", {std::to_string(score)});
    setText(gameoverCoinsText, coinsCollected);
    // The daily word's panel goes with the run; it is not back after a revive.
    cancelInvoke("DisableDailyChallengePopUp");
    DisableDailyChallengePopUp();
    stopFootsteps();
    // This may run several times in a revived run, which is harmless for missions because
    // unlockMission() ignores those no longer locked.
    checkEndOfRunMissions();
    reportObjectives();
    if (SaveMePopUp* offer = engine::linked(SaveMePopUp::Instance())) {
        setShown(offer->saveMePopUp, true);
        offer->StartSaveMeTimer();
    }
}

// The limits are inclusive and tested separately, so a run with 1000 coins can unlock Mission0 and
// Mission4 together.
void GamePlayUI::checkEndOfRunMissions() {
    if (score >= 10000) unlockMission("Mission1");
    if (coinsCollected >= 500) unlockMission("Mission0");
    if (coinsCollected >= 1000) unlockMission("Mission4");
}

// The run's figures as they stand at this crash; a revived run reports again at its next.
void GamePlayUI::reportObjectives() {
    _ObjectiveManager* ladder = engine::linked(_ObjectiveManager::Instance);
    if (!ladder) return;
    ladder->IsObjectiveComplete(coinsCollected, "Coins");
    // The score is itself the distance along the path, so the same figure serves both objectives.
    ladder->IsObjectiveComplete(score, "Meters");
    ladder->IsObjectiveComplete(score, "Score");
    if (const PlayerCollisionDetector* contacts = engine::linked(PlayerCollisionDetector::Instance())) {
        ladder->IsObjectiveComplete(contacts->magnetPickups(), "Magnet");
        ladder->IsObjectiveComplete(contacts->scoreBoosterPickups(), "Score Booster");
    }
}

// Shares isPopupOpen with the pause button, so whichever comes first keeps the other from opening
// the popup again. The growth takes a full second here and no pauseGame is scheduled, so time
// keeps running.
void GamePlayUI::ShowPausePopup() {
    if (isPopupOpen) return;
    isPopupOpen = true;
    setShown(pausePopup, true);
    if (pausePopup) {
        pausePopup->transform().setLocalScale(engine::Vec3(0.0f));
        engine::tween::scale(*pausePopup, engine::Vec3(1.0f), 1.0f, engine::tween::Ease::OutBack);
    }
    AdsManager::ShowGameStateAd(eGameStates::MAINMENU);
}

void GamePlayUI::DailyChallengePanelShow() {
    setShown(dailyChalangePannel, true);
    // The name lets ShowGameOverPopup() cancel this pending hide when the run ends within the 2.5
    // s.
    invoke("DisableDailyChallengePopUp", 2.5f, [this] { DisableDailyChallengePopUp(); });
}

void GamePlayUI::DisableDailyChallengePopUp() { setShown(dailyChalangePannel, false); }
