#pragma once
// A game scene cut down to the runner and one straight stretch of track: the runner with
// its motor, contacts, powers and model, the swipe input, the tuning table, the game and
// sound managers, and along +z the pieces the runner meets. Tests place the runner just
// before the piece they need (teleporting is not swept) and drive frames.
#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>

#include "engine/audio/Audio.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Collider.h"
#include "engine/platform/Platform.h"
#include "engine/platform/Screen.h"
#include "engine/render/Animation.h"
#include "engine/render/Camera.h"
#include "engine/storage/MemoryStore.h"
#include "engine/storage/Prefs.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/GameManager.h"
#include "game/hud/GamePlayUI.h"
#include "game/SoundManager.h"
#include "persistence/GameStats.h"
#include "runner/LeftRightEnableDisable.h"
#include "runner/PlayerAnimationController.h"
#include "runner/PlayerCollisionDetector.h"
#include "runner/PlayerFollowCamera.h"
#include "runner/PlayerConstants.h"
#include "runner/PlayerPowerManager.h"
#include "runner/PlayerScript.h"
#include "runner/PowerBars.h"
#include "runner/PowerUpgrades.h"
#include "runner/SwipeControl.h"
#include "runner/SwipeEnableDisable.h"
#include "runner/TilteControlDisable.h"
#include "tests/support/FreshLaunch.h"
#include "track/PowerUpGenerator.h"
#include "track/TrunPatchesOnScript.h"

namespace runner_test {

using engine::GameObject;
using engine::Vec3;
using GameState = GameManager::GameState;

// Where the pieces of the stretch lie along z (the runner starts at the origin facing +z).
inline constexpr float kCoinZ = 20;
inline constexpr float kMagnetZ = 40;
inline constexpr float kBoosterZ = 50;
inline constexpr float kShieldZ = 60;
inline constexpr float kCheckpointZ = 80;
inline const Vec3 kCheckpoint{0, 1, kCheckpointZ};
inline constexpr float kCornerZ = 100;
inline constexpr float kSidePathZ = 120;
inline constexpr float kBendZ = 130;      // opens the bend's side path pieces
inline constexpr float kTiltFreeZ = 150;  // a zone 20 long, centred here
inline constexpr float kHurdleZ = 200;
inline constexpr float kTrapZ = 250;
inline constexpr float kOpenZ = 270;         // nothing lies between here and the platform's end
inline constexpr float kPlatformEndZ = 400;  // the drop to the ground begins here

// Power durations of the fixture's upgrade records, seconds.
inline constexpr float kMagnetSeconds = 10;
inline constexpr float kBoosterSeconds = 6;
inline constexpr float kShieldSeconds = 5;

inline constexpr float kFrame = 1.0f / 60;

// Table rows print as their names in test output.
template <class Case>
    requires requires(const Case& c) { std::string_view(c.name); }
void PrintTo(const Case& c, std::ostream* os) {
    *os << c.name;
}

class RunnerFixture : public testing::Test {
protected:
    RunnerFixture() {
        test_support::launchFresh();
        // The runner's scene without the revive offer, the objective ladder and the daily word.
        test_support::allowMissingLinks({"SaveMePopUp", "_ObjectiveManager", "_DailyChallengeManager"});
        world.beginBuild();
        buildRunner();
        buildManagers();
        buildTrack();
        world.endBuild();
        world.frame(kFrame);  // awake and start everything, standing still
        hud->stopAllRoutines();  // each test starts its run when it needs one
    }

    ~RunnerFixture() override { test_support::putBack(); }

    // --- driving ---

    void frames(int n) {
        for (int i = 0; i < n; ++i) world.frame(kFrame);
    }
    void seconds(float s) { frames(static_cast<int>(s / kFrame + 0.5f)); }

    // Sets the run going the way the end of the HUD's count-down does: the first press in
    // Start starts the run and the swipe input comes on.
    void play() {
        GameManager::gameState = GameState::Start;
        swipes->OnMOVEDOWN();
        swipes->setEnabled(true);
    }

    // Puts the runner at z on the platform, feet on the floor, facing +z.
    void placeRunner(float z, float x = 0) {
        runner->transform().setPosition({x, 0, z});
        runner->transform().setRotation(engine::eulerDegrees(0, 0, 0));
    }
    // Runs until the runner stands on the floor again (at most two seconds).
    void settle() {
        for (int i = 0; i < 120 && !controller->isGrounded(); ++i) frames(1);
    }

    // Starts the run at z and lets the runner take one step on the floor, so it is up to
    // speed.
    void runFrom(float z) {
        placeRunner(z);
        play();
        settle();
        frames(1);
    }

    void setInput(const engine::InputFrame& frame) { engine::Input::setFrame(frame); }
    void tilt(float x) {
        engine::InputFrame frame;
        frame.acceleration = {x, 0, -1};
        setInput(frame);
    }

    Vec3 position() const { return runner->transform().position(); }
    float yaw() const { return runner->transform().eulerAngles().y; }
    bool playing(const char* clip) const { return animation->isPlaying(clip); }
    size_t played(std::string_view clip) const { return engine::audio::playLog().count(clip); }
    GameManager& manager() { return *GameManager::instance(); }

    // --- pieces ---

    engine::Collider& box(const std::string& name, const Vec3& at, const Vec3& size, bool trigger,
                          const std::string& tag = "Untagged", GameObject* parent = nullptr) {
        GameObject& o = world.createObject(name, parent);
        o.setTag(tag);
        o.transform().setPosition(at);
        auto& c = o.addComponent<engine::Collider>();
        c.setSize(size);
        c.isTrigger = trigger;
        return c;
    }

    engine::World world;
    PowerUpgrades magnetUpgrade{100, 0, kMagnetSeconds};
    PowerUpgrades boosterUpgrade{100, 0, kBoosterSeconds};
    PowerUpgrades shieldUpgrade{100, 0, kShieldSeconds};

    GameObject* runner = nullptr;
    GameObject* model = nullptr;
    GameObject* coinCollector = nullptr;
    GameObject* coinSparkle = nullptr;
    GameObject* pickupFlash = nullptr;
    GameObject* magnetEffect = nullptr;
    GameObject* sidePath = nullptr;
    GameObject* sidePieces[2] = {};
    GameObject* magnetGroup = nullptr;
    GameObject* boosterGroup = nullptr;
    engine::CharacterController* controller = nullptr;
    engine::Animation* animation = nullptr;
    PlayerScript* motor = nullptr;
    PlayerCollisionDetector* contacts = nullptr;
    PlayerPowerManager* powers = nullptr;
    PlayerConstants* tuning = nullptr;
    SwipeControl* swipes = nullptr;
    GamePlayUI* hud = nullptr;
    Varn::PlayerFollowCamera* followCamera = nullptr;
    engine::ui::Text* bestScoreText = nullptr;
    PowerUpGenerator* generator = nullptr;
    engine::ui::Image* magnetBar = nullptr;
    engine::ui::Image* boosterBar = nullptr;

private:
    void buildManagers() {
        GameObject& managerObject = world.createObject("GameManager");
        auto& stats = managerObject.addComponent<GameStats>();
        managerObject.addComponent<GameManager>().gamestats = &stats;
        SoundManager::createIn(world.activeScene());

        tuning = &world.createObject("PlayerConstants").addComponent<PlayerConstants>();
        tuning->lanePositions = {-3, 0, 3};
        tuning->MagnetPower = &magnetUpgrade;
        tuning->Coins2xPower = &boosterUpgrade;
        tuning->ShieldPower = &shieldUpgrade;

        generator = &world.createObject("PowerUpGenerator").addComponent<PowerUpGenerator>();

        GameObject& hudObject = world.createObject("HUD");
        auto& bars = hudObject.addComponent<PowerBars>();
        magnetGroup = &world.createObject("MagnetBar", &hudObject);
        boosterGroup = &world.createObject("ScoreBoosterBar", &hudObject);
        magnetBar = &magnetGroup->addComponent<engine::ui::Image>();
        boosterBar = &boosterGroup->addComponent<engine::ui::Image>();
        bars.MagnetObject = magnetGroup;
        bars.ScoreBoosterObject = boosterGroup;
        bars.magnetBar = magnetBar;
        bars.ScoreBoosterBar = boosterBar;

        GameObject& camera = world.createObject("Main Camera");
        camera.setTag("MainCamera");
        camera.addComponent<engine::Camera>();
        followCamera = &camera.addComponent<Varn::PlayerFollowCamera>();
        followCamera->playersList = {runner};
        followCamera->setEnabled(false);

        hud = &hudObject.addComponent<GamePlayUI>();
        hud->mainCamera = &camera;
        hud->playersList = {runner};
        bestScoreText = &world.createObject("BestScoreText", &hudObject).addComponent<engine::ui::Text>();
        hud->gameoverBestScoreText = bestScoreText;
    }

    static engine::AnimationClip clip(const char* name, float length, engine::WrapMode wrap) {
        return {name, length, wrap, 1.0f, [](float, engine::Pose&) {}};
    }

    void buildRunner() {
        runner = &world.createObject("Runner");
        runner->setTag("Player");
        controller = &runner->addComponent<engine::CharacterController>();
        controller->radius = 0.5f;
        controller->height = 2.0f;
        controller->setCenter({0, 1, 0});

        coinCollector = &world.createObject("CoinCollector", runner);
        coinCollector->setTag("CoinCollector");
        auto& catchBox = coinCollector->addComponent<engine::Collider>();
        catchBox.isTrigger = true;
        catchBox.setSize({6, 4, 6});

        model = &world.createObject("Model", runner);
        animation = &model->addComponent<engine::Animation>();
        animation->addClip(clip("Run_d1", 0.62f, engine::WrapMode::Loop));
        animation->addClip(clip("Jump_d1", 0.6f, engine::WrapMode::Once));
        animation->addClip(clip("Roll_d1", 0.8f, engine::WrapMode::Once));
        animation->addClip(clip("DeathOne_d1", 1.2f, engine::WrapMode::Once));
        animation->addClip(clip("Idle", 1.0f, engine::WrapMode::Loop));
        animation->defaultClip = "Idle";
        model->addComponent<PlayerAnimationController>();

        coinSparkle = &world.createObject("CoinSparkle", runner);
        pickupFlash = &world.createObject("PickupFlash", runner);
        coinSparkle->setActive(false);
        pickupFlash->setActive(false);
        magnetEffect = &world.createObject("MagnetEffect", runner);

        motor = &runner->addComponent<PlayerScript>();
        motor->controller = controller;
        motor->playerFBX = model;
        motor->magnetObject = magnetEffect;
        motor->powerUpPick = pickupFlash;
        contacts = &runner->addComponent<PlayerCollisionDetector>();
        contacts->coinPfx = coinSparkle;
        powers = &runner->addComponent<PlayerPowerManager>();

        swipes = &world.createObject("SwipeControl").addComponent<SwipeControl>();
        swipes->playersList = {runner};
    }

    void buildTrack() {
        box("Platform", {0, -0.5f, (kPlatformEndZ - 20) / 2}, {40, 1, kPlatformEndZ + 20}, false);
        // Deep enough below the edge for a fall to reach its top speed first.
        box("Ground", {0, -62, kPlatformEndZ + 100}, {200, 4, 240}, true, "Ground");
        for (int i = 0; i < 3; ++i)
            box("Coin" + std::to_string(i), {0, 1, kCoinZ + 2.0f * i}, {1, 1, 1}, true, "Coin");
        box("Magnet", {0, 1, kMagnetZ}, {1, 1, 1}, true, "MagnetPower");
        box("Booster", {0, 1, kBoosterZ}, {1, 1, 1}, true, "BoostPower");
        box("Shield", {0, 1, kShieldZ}, {1, 1, 1}, true, "Shield");
        box("Checkpoint", kCheckpoint, {40, 4, 1}, true, "StartCollider");
        box("Corner", {0, 2, kCornerZ}, {40, 4, 2}, true).gameObject().addComponent<SwipeEnableDisable>();
        sidePath = &world.createObject("SidePath");
        box("SidePathGate", {0, 2, kSidePathZ}, {40, 4, 1}, true, "Untagged", sidePath)
            .gameObject()
            .addComponent<LeftRightEnableDisable>();
        auto& bend = box("Bend", {0, 2, kBendZ}, {40, 4, 1}, true, "TurnPathOn").gameObject().addComponent<TrunPatchesOnScript>();
        for (int i = 0; i < 2; ++i) {
            sidePieces[i] = &world.createObject("SidePiece" + std::to_string(i));
            sidePieces[i]->setActive(false);
            bend.patches.push_back(sidePieces[i]);
        }
        bend.patches.push_back(&world.createObject("FarPiece"));
        bend.patches.back()->setActive(false);
        box("TiltFree", {0, 2, kTiltFreeZ}, {40, 4, 20}, true).gameObject().addComponent<TilteControlDisable>();
        // Tall, so a jump cannot clear them: only the rules decide.
        box("Hurdle", {0, 10, kHurdleZ}, {40, 20, 1}, true, "Hurdles");
        box("Trap", {0, 10, kTrapZ}, {40, 20, 1}, true, "Trap");
    }
};

}  // namespace runner_test
