/*
 * Builds one run's objects in a single pass and hands them to each other by reference and pointer.
 * The session objects come first, then the selected character's index and the list of runners,
 * which the swipe control, camera, chasers and HUD are given. The HUD in turn supplies the letter
 * slots and the panel that the progression objects need, so it has to be built before them.
 */
#include "content/GamePlayScene.h"

#include <vector>

#include "content/PowerUpgradeAssets.h"
#include "content/SessionObjects.h"
#include "content/characters/Characters.h"
#include "content/progression/RunProgression.h"
#include "content/hud/Hud.h"
#include "content/runner/Runners.h"
#include "content/track/Track.h"
#include "engine/core/GameObject.h"
#include "engine/core/Links.h"
#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSettings.h"
#include "game/GameManager.h"
#include "game/hud/GamePlayUI.h"
#include "runner/FollowAI.h"
#include "runner/PlayerConstants.h"
#include "runner/PlayerFollowCamera.h"
#include "runner/SwipeControl.h"
#include "runner/Tags.h"
#include "runner/TakingScreenShots.h"

namespace content {
namespace {

using engine::GameObject;
using engine::Vec3;

void setUpLighting() {
    engine::RenderSettings& r = engine::RenderSettings::current();
    // Scenes share this one settings object, so the reset must come before the values below: it
    // drops what the last scene left, such as the menu's fog = false.
    r = engine::RenderSettings{};
    r.clearColor = {0.55f, 0.78f, 0.96f, 1.0f};
    r.fogColor = {0.62f, 0.80f, 0.95f};  // the sky at the horizon, so the road fades into it
    r.fogStartDistance = 90.0f;
    // Fog ends at 230, inside the main camera's far plane of 400, so distant geometry fades out
    // before the plane can cut it.
    r.fogEndDistance = 230.0f;
    r.lightDirection = {0.3f, -0.85f, 0.45f};
}

void buildTuning(engine::Scene& scene) {
    auto& tuning = scene.createObject("PlayerConstants").addComponent<PlayerConstants>();
    tuning.lanePositions = {-4.0f, 0.0f, 4.0f};
    tuning.numberOfUpperCoins = 8;
    // Addresses of the process-wide records, the same ones the menu's PowerUpgradeManager points
    // at.
    tuning.MagnetPower = &magnetUpgrade();
    tuning.ShieldPower = &shieldUpgrade();
    tuning.Coins2xPower = &scoreBoosterUpgrade();
}

GameObject& buildMainCamera(engine::Scene& scene, const std::vector<GameObject*>& runners) {
    GameObject& camera = scene.createObject("Main Camera");
    camera.setTag(tag::kMainCamera);
    camera.transform().setPosition({0, 9, -14});
    auto& lens = camera.addComponent<engine::Camera>();
    lens.fieldOfView = 60.0f;
    lens.farClipPlane = 400.0f;
    auto& follow = camera.addComponent<PlayerFollowCamera>();
    follow.playersList = runners;
    follow.smoothFollowSettings.followVelocity = false;  // swing round behind the runner at bends
    follow.setEnabled(false);                            // the run's start turns it on
    return camera;
}

// Two guards run behind the runner; they wait in their idle pose until the run starts.
void buildChasers(engine::Scene& scene, GameObject& runner) {
    const Vec3 offsets[] = {{-2.5f, 0, -9}, {2.5f, 0, -11}};
    for (const Vec3& offset : offsets) {
        GameObject& chaser = scene.createObject("Chaser");
        // With the runner at x 0, z 0 the two stand at x -2.5, z -9 and x 2.5, z -11: one on each
        // side, staggered in depth.
        chaser.transform().setPosition(runner.transform().position() + offset);
        GameObject& model = buildChaser(scene, &chaser);
        // The scale goes on the model alone, so the chaser object that carries FollowAI keeps its
        // own.
        model.transform().setLocalScale(Vec3(kRunnerScale));
        chaser.addComponent<FollowAI>().target = &runner.transform();
    }
}

int selectedCharacter() {
    // A game scene loaded first builds its manager now, which registers after the build.
    const GameManager* manager = engine::mayLack(GameManager::_instance);
    // With no manager registered yet the run is built for index 0, the same fallback
    // loadSavedProgress uses for a selection that is not owned.
    return manager ? manager->selectedCharacter : 0;
}

}  // namespace

void buildGamePlayScene(engine::Scene& scene) {
    setUpLighting();
    buildSessionObjects(scene);
    buildTuning(scene);
    const int selected = selectedCharacter();
    std::vector<GameObject*> runners = buildRunners(scene, selected);
    scene.createObject("SwipeControl").addComponent<SwipeControl>().playersList = runners;
    GameObject& camera = buildMainCamera(scene, runners);
    // The selected index picks the runner to chase, so it must be smaller than the number of
    // runners built.
    buildChasers(scene, *runners[static_cast<size_t>(selected)]);
    const Hud hud = buildHud(scene, HudLinks{&camera, runners});
    buildRunProgression(scene, hud.dailyLetterSlots, hud.gamePlayUI->dailyChalangePannel);
    buildTrack(scene);
    scene.createObject("ScreenShots").addComponent<TakingScreenShots>().path = "screenshots";
}

}  // namespace content
