#pragma once
// The game scene cut down to what the HUD drives: the session objects, a runner with a
// motor that has no speed (so it stays where a test puts it), its model with the run
// clip, the contact handler holding the checkpoint, the main camera with the follow
// camera, a chaser, the swipe input and the real HUD content. Frames run at 60 per second.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "content/SessionObjects.h"
#include "content/hud/Hud.h"
#include "engine/audio/Audio.h"
#include "engine/audio/Clips.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/physics/CharacterController.h"
#include "engine/render/Animation.h"
#include "engine/render/Animator.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSettings.h"
#include "engine/storage/MemoryStore.h"
#include "engine/storage/Prefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/Tween.h"
#include "ads/AdsManager.h"
#include "game/GameManager.h"
#include "game/hud/GamePlayUI.h"
#include "game/SoundManager.h"
#include "menus/SaveMePopUp.h"
#include "persistence/DataPresistance.h"
#include "persistence/GameStats.h"
#include "runner/FollowAI.h"
#include "runner/PlayerCollisionDetector.h"
#include "runner/PlayerFollowCamera.h"
#include "runner/PlayerPowerManager.h"
#include "runner/PlayerScript.h"
#include "runner/PowerBars.h"
#include "runner/SwipeControl.h"
#include "tests/support/FreshLaunch.h"
#include "tests/support/LogWatch.h"

namespace hud_test {

using engine::GameObject;
using engine::Vec3;
using GameState = GameManager::GameState;

inline constexpr float kFrame = 1.0f / 60;

class HudFixture : public testing::Test {
protected:
    HudFixture() : HudFixture(nullptr, "GamePlay") {}
    // On the given save store (null: an empty one in memory), starting in `firstScene`.
    HudFixture(std::unique_ptr<engine::KeyValueStore> save, const char* firstScene) {
        test_support::launchFresh();
        // Left out of the cut-down scene: the tuning (so the runner keeps still), the
        // power-ups' manager and the objective ladder.
        test_support::allowMissingLinks({"PlayerConstants", "PlayerPowerManager", "_ObjectiveManager"});
        if (save) engine::installPrefs(std::move(save));
        world.registerScene("GamePlay", [this](engine::Scene& scene) { buildGamePlay(scene); });
        world.registerScene("MainMenu", [](engine::Scene& scene) { content::buildSessionObjects(scene); });
        world.loadScene(firstScene);
        world.frame(kFrame);  // awake and start: in the game scene the count-down begins now
        startedAt = engine::Time::time();
    }

    ~HudFixture() override { test_support::putBack(); }

    // --- driving ---

    void frames(int n) {
        for (int i = 0; i < n; ++i) world.frame(kFrame);
    }
    // Runs frames until `seconds` of game time have passed since the count-down began.
    void runUntil(float seconds) {
        while (engine::Time::time() - startedAt < seconds - 1e-4f) world.frame(kFrame);
    }
    void seconds(float s) { frames(static_cast<int>(s / kFrame + 0.5f)); }
    // Through the count-down into a running run.
    void startRun() { runUntil(9.5f); }
    // The restart button, and the reloaded scene's first frame: its count-down begins.
    void restartRun() {
        ui().OnGameRestartButtonClicked();
        frames(2);
        startedAt = engine::Time::time();
    }
    // The menu's play button, as far as loading goes, and the game scene's first frame.
    void playFromMenu() {
        world.loadScene("GamePlay");
        frames(2);
        startedAt = engine::Time::time();
    }
    // A crash as the contact handler makes it: the run state, then the HUD's game-over step.
    void crash() {
        GameManager::gameState = GameState::GameOver;
        hud.gamePlayUI->ShowGameOverPopup();
    }

    // --- reading ---

    GamePlayUI& ui() { return *GamePlayUI::instance; }
    SaveMePopUp& offer() { return *SaveMePopUp::Instance(); }
    GameManager& manager() { return *GameManager::instance(); }
    GameStats& stats() { return *manager().gamestats; }
    static bool shown(const GameObject* o) { return o && o->activeInHierarchy(); }
    static bool shown(const engine::ui::Text* t) { return t && t->gameObject().activeInHierarchy(); }
    // What the game asked of the host, oldest first ("ADShowNative", "ADShowChaPing", ...).
    const std::vector<std::string>& requests() const { return test_support::host().calls(); }
    static void clearRequests() { test_support::host().clearCalls(); }
    size_t countRequests(const std::string& what) const {
        return static_cast<size_t>(std::count(requests().begin(), requests().end(), what));
    }
    std::string otherLoopClip() {
        SoundManager* sound = SoundManager::instance();
        return sound && sound->otherloop && sound->otherloop->isPlaying() ? sound->otherloop->clip()->name() : "";
    }

    engine::World world;
    float startedAt = 0.0f;
    content::Hud hud;
    GameObject* runner = nullptr;
    GameObject* model = nullptr;
    GameObject* camera = nullptr;
    engine::Animation* clips = nullptr;
    engine::Animator* chaser = nullptr;
    engine::CharacterController* controller = nullptr;
    PlayerCollisionDetector* contacts = nullptr;
    Varn::PlayerFollowCamera* follow = nullptr;

private:
    void buildGamePlay(engine::Scene& scene) {
        content::buildSessionObjects(scene);

        runner = &scene.createObject("Runner");
        runner->setTag("Player");
        model = &scene.createObject("Model", runner);
        clips = &model->addComponent<engine::Animation>();
        clips->addClip({"Run_d1", 0.6f, engine::WrapMode::Loop, 1.0f, [](float, engine::Pose&) {}});
        auto& motor = runner->addComponent<PlayerScript>();
        motor.playerFBX = model;
        contacts = &runner->addComponent<PlayerCollisionDetector>();

        // Without tuning the motor has no speed; its controller sits on an object of its own
        // so the runner stays exactly where a test puts it.
        GameObject& body = scene.createObject("Body");
        controller = &body.addComponent<engine::CharacterController>();
        motor.controller = controller;

        camera = &scene.createObject("MainCamera");
        camera->setTag("MainCamera");
        camera->addComponent<engine::Camera>();
        follow = &camera->addComponent<Varn::PlayerFollowCamera>();
        follow->playersList = {runner};
        follow->setEnabled(false);

        GameObject& guard = scene.createObject("Chaser");
        chaser = &guard.addComponent<engine::Animator>();
        chaser->setBool("idle", true);
        guard.addComponent<FollowAI>().target = &runner->transform();

        scene.createObject("SwipeControl").addComponent<SwipeControl>().playersList = {runner};
        hud = content::buildHud(scene, {camera, {runner}});
    }
};

}  // namespace hud_test
