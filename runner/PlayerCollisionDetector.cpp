/*
 * Sorts the runner's contacts by tag: coins and power-ups are collected, a bend opens its side
 * paths, and hurdles, traps and ground can end the run. Pickups pass their effect on to the HUD,
 * sound, powers and mission counters. A fatal contact goes through crash, which stops the camera,
 * sets GameOver, and runs both the death clip and StartDeath, where the run's score and coins are
 * added to the lasting figures.
 */
#include "runner/PlayerCollisionDetector.h"

#include <algorithm>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Links.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/Animation.h"
#include "engine/render/Camera.h"
#include "engine/storage/Prefs.h"
#include "game/GameManager.h"
#include "game/hud/GamePlayUI.h"
#include "game/SoundManager.h"
#include "runner/PlayerFollowCamera.h"
#include "runner/PlayerPowerManager.h"
#include "runner/PlayerScript.h"
#include "runner/Tags.h"
#include "track/TrunPatchesOnScript.h"

namespace {

constexpr float kCoinSparkleSeconds = 0.05f;

using GameState = GameManager::GameState;

// Null when there is no runner or no model, so callers must check before playing or querying a
// clip.
engine::Animation* runnerModel() {
    PlayerScript* runner = engine::linked(PlayerScript::instance);
    return runner && runner->playerFBX ? runner->playerFBX->getComponent<engine::Animation>() : nullptr;
}

// A pickup mission: counts while its key is "locked" and the counter has not passed the
// goal; reaching the goal unlocks it.
void countMission(int& counter, const std::string& key, int goal) {
    // With goal 5, the fifth pickup raises the counter from 4 to 5 and the second test unlocks the
    // mission in the same call. A counter already at 5 with its key still locked rises to 6 and
    // unlocks as well.
    if (counter <= goal && GameManager::missionState(key) == "locked") ++counter;
    if (counter >= goal && GameManager::missionState(key) == "locked") {
        engine::prefs().setString(key, "Unlocked");
        // The instance is used unchecked here because both callers have already found a linked
        // GameManager.
        GameManager::instance()->missionCompleteCheck = true;
    }
}

// The key's number is one below the counter's: the third mission is stored under "Mission2", the
// fourth under "Mission3".
void countMagnetMission() {
    if (GameManager* manager = engine::linked(GameManager::instance())) countMission(manager->missionThreeCounter, "Mission2", 5);
}

void countBoosterMission() {
    if (GameManager* manager = engine::linked(GameManager::instance())) countMission(manager->missionFourCounter, "Mission3", 3);
}

// Disabling the follow component leaves the main camera where it stood at the crash.
void stopFollowCamera() {
    engine::Camera* camera = engine::Camera::main();
    if (!camera) return;
    if (auto* follow = camera->gameObject().getComponent<Varn::PlayerFollowCamera>()) follow->setEnabled(false);
}

void pickupFlash() {
    if (auto* runner = engine::linked(PlayerScript::instance)) runner->ParticleFunc();
}

}  // namespace

PlayerCollisionDetector* PlayerCollisionDetector::Instance() { return found(); }

void PlayerCollisionDetector::awake() { claim(); }

void PlayerCollisionDetector::onTriggerEnter(engine::Collider& other) {
    // crash sets GameOver, so a second obstacle touched while dying cannot run StartDeath again
    // and add the run's coins twice. It also ends collecting.
    if (GameManager::gameState == GameState::GameOver) return;
    engine::GameObject& object = other.gameObject();
    if (object.compareTag(tag::kCoin)) {
        collectCoin(object);
    } else if (object.compareTag(tag::kMagnetPower)) {
        pickMagnet(object);
    } else if (object.compareTag(tag::kBoostPower)) {
        pickBooster(object);
    } else if (object.compareTag(tag::kShield)) {
        pickShield(object);
    } else if (object.compareTag(tag::kStartCollider)) {
        // Remembers where the last start collider touched stands, not where the runner is.
        posPlayer = object.transform().position();
    } else if (object.compareTag(tag::kTurnPathOn)) {
        openSidePath(object);
    } else if (object.compareTag(tag::kHurdles)) {
        // Either a roll or a shield is enough to pass a hurdle. Traps and ground below test
        // neither.
        const bool rolling = engine::linked(PlayerScript::instance) && PlayerScript::instance->isRolling;
        const bool shielded = engine::linked(PlayerPowerManager::instance) && PlayerPowerManager::instance->isShieldEnable;
        if (!rolling && !shielded) crash(true);
    } else if (object.compareTag(tag::kTrap)) {
        // A jump clears a trap for as long as its clip plays.
        engine::Animation* model = runnerModel();
        // Without a model no jump can be confirmed, so the trap counts as hit.
        if (!model || !model->isPlaying("Jump_d1")) crash(false);
    } else if (object.compareTag(tag::kGround)) {
        // The runner falls freely from here on.
        if (!gameObject().getComponent<engine::RigidBody>()) gameObject().addComponent<engine::RigidBody>();
        crash(false);
    }
}

void PlayerCollisionDetector::collectCoin(engine::GameObject& coin) {
    if (auto* hud = engine::linked(GamePlayUI::instance)) hud->OnCoinCollected();
    if (SoundManager* sound = engine::linked(SoundManager::instance())) sound->PlaycoinsSound();
    if (coinPfx) coinPfx->setActive(true);
    // The sparkle is switched on for each coin and hidden by this delayed call 0.05 s later.
    invoke("StopCoinPfxEmition", kCoinSparkleSeconds, [this] { StopCoinPfxEmition(); });
    coin.setActive(false);  // pooled, not destroyed
}

void PlayerCollisionDetector::pickMagnet(engine::GameObject& pickup) {
    if (auto* powers = engine::linked(PlayerPowerManager::instance)) powers->EnableMagnet();
    pickupFlash();
    ++collectedMegnets;
    if (SoundManager* sound = engine::linked(SoundManager::instance())) sound->PowerUpPickFun();
    countMagnetMission();
    engine::World::current().destroy(pickup);
}

void PlayerCollisionDetector::pickBooster(engine::GameObject& pickup) {
    if (SoundManager* sound = engine::linked(SoundManager::instance())) sound->PowerUpPickFun();
    pickupFlash();
    // The pickup is not touched after this; the steps below use only the runner's own counters and
    // the managers.
    engine::World::current().destroy(pickup);
    ++collectedMegnets;
    ++scoreBooster;
    if (auto* powers = engine::linked(PlayerPowerManager::instance)) powers->EnableScoreBooster();
    countBoosterMission();
}

void PlayerCollisionDetector::pickShield(engine::GameObject& pickup) {
    // A shield shares the coin's sound and has neither the pickup flash nor a mission count.
    if (SoundManager* sound = engine::linked(SoundManager::instance())) sound->PlaycoinsSound();
    engine::World::current().destroy(pickup);
    if (auto* powers = engine::linked(PlayerPowerManager::instance)) powers->EnableShield();
}

void PlayerCollisionDetector::openSidePath(engine::GameObject& bend) {
    auto* path = bend.getComponent<TrunPatchesOnScript>();
    if (!path) return;
    // Opens at most the first two patches: a list of five opens two, a list of one opens one, and
    // an empty list none. Null entries are skipped but still use up their place.
    for (size_t i = 0; i < std::min<size_t>(2, path->patches.size()); ++i)
        if (path->patches[i]) path->patches[i]->setActive(true);
}

// deathFirst only sets the order of the two steps: a hurdle runs StartDeath before the clip, a
// trap or the ground starts the clip first. Both happen within the same call.
void PlayerCollisionDetector::crash(bool deathFirst) {
    stopFollowCamera();
    if (SoundManager* sound = engine::linked(SoundManager::instance())) sound->PlayRunningLoop(false);
    GameManager::gameState = GameState::GameOver;
    if (deathFirst) {
        StartDeath();
        playDeathClip();
    } else {
        playDeathClip();
        StartDeath();
    }
    PlaySounds();
}

void PlayerCollisionDetector::playDeathClip() {
    if (engine::Animation* model = runnerModel()) model->play("DeathOne_d1");
}

void PlayerCollisionDetector::StartDeath() {
    // Repeated from crash so that the state also holds when StartDeath is called on its own.
    GameManager::gameState = GameState::GameOver;
    GamePlayUI* ui = engine::linked(GamePlayUI::instance);
    // The popup shows the best score as it stood before this run.
    if (ui) ui->ShowGameOverPopup();
    // With a best of 900, a run of 1200 raises it to 1200 and a run of 300 leaves it. Without a
    // HUD the run counts as 0 points and 0 coins.
    GameManager::bestScore = std::max(ui ? ui->score : 0, GameManager::bestScore);
    // Adds to the total at each call, so StartDeath must run once per run. Both figures are
    // updated before SaveGameSettings is called.
    GameManager::totalCoin += ui ? ui->coinsCollected : 0;
    GameManager::SaveGameSettings();
    if (SoundManager* sound = engine::linked(SoundManager::instance())) {
        sound->Play_BGM(sound->BGM_GAMEOVER);
        sound->SetBackgroundMusicVolume(1.0f);
    }
}

// Every character dies with the same voice.
void PlayerCollisionDetector::PlaySounds() {
    if (SoundManager* sound = engine::linked(SoundManager::instance())) sound->PlayBoyDeath();
}

void PlayerCollisionDetector::StopCoinPfxEmition() {
    if (coinPfx) coinPfx->setActive(false);
}

