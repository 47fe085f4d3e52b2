#pragma once
// A small game for the bot: the session objects, the real runners, swipe input, camera
// and HUD, on a short track of plain boxes, with the real main menu in front of it. The
// runner starts at the origin facing +z on a road 12 wide between curbs; along it lie a
// hurdle across the road, a row of spikes across it, a wagon in the middle lane, coins
// in the right lane and a hole; then a bend: right onto a cross road along +x, and left
// again onto a road along +z that ends in the air. The loop feeds the bot's hands to the
// game exactly as the program's headless loop does.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/Bot.h"
#include "content/MainMenuScene.h"
#include "content/PowerUpgradeAssets.h"
#include "content/SessionObjects.h"
#include "content/hud/Hud.h"
#include "content/runner/Runners.h"
#include "engine/audio/Audio.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/input/FrameBuilder.h"
#include "engine/input/Input.h"
#include "engine/input/UiPointer.h"
#include "engine/physics/Collider.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSettings.h"
#include "engine/storage/MemoryStore.h"
#include "engine/storage/Prefs.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Tween.h"
#include "game/GameManager.h"
#include "game/hud/GamePlayUI.h"
#include "game/SoundManager.h"
#include "menus/SaveMePopUp.h"
#include "persistence/DataPresistance.h"
#include "persistence/GameStats.h"
#include "runner/PlayerAnimationController.h"
#include "runner/PlayerCollisionDetector.h"
#include "runner/PlayerConstants.h"
#include "runner/PlayerFollowCamera.h"
#include "runner/PlayerPowerManager.h"
#include "runner/PlayerScript.h"
#include "runner/PowerBars.h"
#include "runner/SwipeControl.h"
#include "runner/SwipeEnableDisable.h"
#include "tests/support/FreshLaunch.h"

namespace bot_test {

using engine::GameObject;
using engine::Vec3;
using GameState = GameManager::GameState;

inline constexpr float kFrame = 1.0f / 60;
inline constexpr float kCountDown = 9.25f;  // from the scene's first frame to the run

// The track, in world units.
inline constexpr float kCheckpointZ = 5;
inline constexpr float kHurdleZ = 60;
inline constexpr float kSpikesZ = 110;
inline constexpr float kWagonZ = 160;
inline constexpr float kCoinsZ = 190;
inline constexpr int kCoins = 7;
inline constexpr float kGapZ0 = 240, kGapZ1 = 252;
inline constexpr float kCrossZ0 = 288, kCrossZ1 = 300;  // the cross road along +x spans these
inline constexpr float kExitX = 100;                    // the middle of the road out along +z
inline constexpr float kRoadEndZ = 420;

// The world with the fixture's scenes, its bot and the bot's hands; one at a time.
class BotWorld {
public:
    explicit BotWorld(std::uint64_t seed, const std::string& firstScene = "GamePlay") : bot(seed) {
        test_support::launchFresh();
        test_support::allowMissingLinks({"_ObjectiveManager"});  // the bot's game scene has no ladder
        engine::Screen::setSize(540, 960);
        engine::ui::Canvas::setScreenSize({540, 960});
        hands.setWindowSize({540, 960});
        world.registerScene("GamePlay", [](engine::Scene& scene) { buildGamePlay(scene); });
        world.registerScene("MainMenu", content::buildMainMenuScene);
        world.loadScene(firstScene);
    }

    ~BotWorld() { test_support::putBack(); }

    // One frame of the program's loop: the bot's hands make the frame's input.
    engine::InputFrame step() {
        bot.act(world, hands, kFrame);
        const engine::InputFrame frame = hands.endFrame(kFrame);
        engine::Input::setFrame(frame);
        engine::sendPointerToUi(frame);
        world.frame(kFrame);
        return frame;
    }

    engine::World world;
    engine::FrameBuilder hands;
    Bot bot;

private:
    static engine::Collider& box(engine::Scene& scene, const char* name, const Vec3& min, const Vec3& max,
                                 bool trigger, const char* tag = "Untagged") {
        GameObject& o = scene.createObject(name);
        o.setTag(tag);
        o.transform().setPosition((min + max) * 0.5f);
        auto& c = o.addComponent<engine::Collider>();
        c.setSize(max - min);
        c.isTrigger = trigger;
        return c;
    }
    static void floor(engine::Scene& scene, float x0, float x1, float z0, float z1) {
        box(scene, "Floor", {x0, -1, z0}, {x1, 0, z1}, false);
    }
    static void curb(engine::Scene& scene, float x0, float x1, float z0, float z1) {
        box(scene, "Curb", {x0, 0, z0}, {x1, 1.6f, z1}, false);
    }
    static void corner(engine::Scene& scene, const Vec3& min, const Vec3& max) {
        box(scene, "Corner", min, max, true).gameObject().addComponent<SwipeEnableDisable>();
    }

    static void buildTrack(engine::Scene& scene) {
        const float x0 = kExitX - 6, x1 = kExitX + 6;
        floor(scene, -6, 6, -20, kGapZ0);
        floor(scene, -6, 6, kGapZ1, kCrossZ1);
        floor(scene, 6, x1, kCrossZ0, kCrossZ1);
        floor(scene, x0, x1, kCrossZ1, kRoadEndZ);
        curb(scene, -6.8f, -6, -20, kGapZ0);
        curb(scene, -6.8f, -6, kGapZ1, kCrossZ1 + 0.8f);
        curb(scene, 6, 6.8f, -20, kGapZ0);
        curb(scene, 6, 6.8f, kGapZ1, kCrossZ0);
        curb(scene, -6, x0, kCrossZ1, kCrossZ1 + 0.8f);
        curb(scene, 6.8f, x1 + 0.8f, kCrossZ0 - 0.8f, kCrossZ0);
        curb(scene, x1, x1 + 0.8f, kCrossZ0, kRoadEndZ);
        curb(scene, x0 - 0.8f, x0, kCrossZ1 + 0.8f, kRoadEndZ);
        corner(scene, {-6, 0, 291}, {6, 4, 297});
        corner(scene, {kExitX + 1, 0, kCrossZ0}, {kExitX + 3, 4, kCrossZ1});
        box(scene, "Ground", {-300, -26, -100}, {300, -22, 600}, true, "Ground");
        box(scene, "Checkpoint", {-6, 0, kCheckpointZ}, {6, 4, kCheckpointZ + 1}, true, "StartCollider");
        box(scene, "Hurdle", {-6, 2.46f, kHurdleZ}, {6, 7.4f, kHurdleZ + 1}, true, "Hurdles");
        box(scene, "Spikes", {-6, 0, kSpikesZ}, {6, 1.4f, kSpikesZ + 3}, true, "Trap");
        box(scene, "Wagon", {-1.65f, 0, kWagonZ}, {1.65f, 3.2f, kWagonZ + 16}, true, "Trap");
        for (int i = 0; i < kCoins; ++i) {
            const float z = kCoinsZ + 6.0f * static_cast<float>(i);
            box(scene, "Coin", {3.5f, 1.5f, z}, {4.5f, 2.5f, z + 1}, true, "Coin");
        }
    }

    static void buildGamePlay(engine::Scene& scene) {
        content::buildSessionObjects(scene);
        auto& tuning = scene.createObject("PlayerConstants").addComponent<PlayerConstants>();
        tuning.lanePositions = {-4, 0, 4};
        tuning.MagnetPower = &content::magnetUpgrade();
        tuning.ShieldPower = &content::shieldUpgrade();
        tuning.Coins2xPower = &content::scoreBoosterUpgrade();
        const std::vector<GameObject*> runners = content::buildRunners(scene, 0);
        scene.createObject("SwipeControl").addComponent<SwipeControl>().playersList = runners;
        GameObject& camera = scene.createObject("Main Camera");
        camera.setTag("MainCamera");
        camera.addComponent<engine::Camera>();
        auto& follow = camera.addComponent<PlayerFollowCamera>();
        follow.playersList = runners;
        follow.setEnabled(false);
        buildTrack(scene);
        content::buildHud(scene, {&camera, runners});
    }
};

class BotFixture : public testing::Test {
protected:
    // Steps until done() holds or `seconds` have passed; whether it held.
    template <class Done>
    bool stepUntil(float seconds, Done done) {
        for (int i = 0; i < static_cast<int>(seconds / kFrame); ++i) {
            if (done()) return true;
            game.step();
        }
        return done();
    }
    bool playing() const { return GameManager::gameState == GameState::Playing; }
    bool crashed() const { return GameManager::gameState == GameState::GameOver; }
    // Steps through the count-down into the run.
    void startRun() { ASSERT_TRUE(stepUntil(kCountDown + 1, [this] { return playing(); })); }
    // Puts the runner on the road out, shortly before its end in the air.
    void placeNearTheEnd() {
        PlayerScript::instance->transform().setPosition({kExitX, 0, kRoadEndZ - 20});
        PlayerScript::instance->transform().setRotation(engine::Quat(1, 0, 0, 0));
    }

    Vec3 runnerAt() const { return PlayerScript::instance->transform().position(); }
    float yaw() const { return PlayerScript::instance->transform().eulerAngles().y; }
    GameStats& stats() { return *GameManager::instance()->gamestats; }

    BotWorld game{1};
};

}  // namespace bot_test
