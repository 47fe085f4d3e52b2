#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "content/GamePlayScene.h"
#include "engine/audio/Audio.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/platform/Screen.h"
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
#include "runner/PlayerAnimationController.h"
#include "runner/PlayerCollisionDetector.h"
#include "runner/PlayerPowerManager.h"
#include "runner/PowerBars.h"
#include "runner/SwipeControl.h"
#include "tests/support/FreshLaunch.h"
#include "tests/track/TrackFixture.h"

namespace track_test {
namespace {

using GameState = GameManager::GameState;

// Where the first platforms of the road lie when it is first built (world units): the
// start, the hurdle run, the right bend (which moves the road 150 to the right) and the
// gap with spikes.
constexpr float kHurdleZ = 192;
constexpr float kBendEntryZ = 420;
constexpr float kCornerZ = 536;
constexpr float kBendExitX = 150;
constexpr float kSpikesZ = 732;
constexpr float kHoleZ = 780;

// The real game scene with the road, the run going from the first frame. Tests put the
// runner just before a piece of the road and act the way a player would.
class Play : public testing::Test {
protected:
    Play() {
        test_support::launchFresh();
        engine::Screen::setSize(540, 960);
        engine::ui::Canvas::setScreenSize({540, 960});
        engine::random::seed(11);
        world.registerScene("GamePlay", content::buildGamePlayScene);
        world.loadScene("GamePlay");
        seconds(1.5f);  // the road is built
        GameManager::gameState = GameState::Playing;
    }
    ~Play() override { test_support::putBack(); }
    void seconds(float s) {
        for (int i = 0; i < static_cast<int>(s * 60); ++i) world.frame(kFrame);
    }
    // Runs until `done` or `limit` seconds; false when the run ended first.
    bool runUntil(const std::function<bool()>& done, float limit = 6) {
        for (int i = 0; i < static_cast<int>(limit * 60) && !done(); ++i) {
            world.frame(kFrame);
            if (GameManager::gameState == GameState::GameOver) return false;
        }
        return done();
    }
    void placeRunner(float x, float z) {
        runner().transform().setPosition({x, 0, z});
        runner().transform().setRotation({1, 0, 0, 0});
        seconds(0.1f);
    }
    GameObject& runner() { return PlayerScript::instance->gameObject(); }
    Vec3 at() { return runner().transform().position(); }
    bool beyondZ(float z) { return at().z > z; }

    engine::World world;
};

TEST_F(Play, RollingTakesTheRunnerUnderAHurdleAndStandingDoesNot) {
    placeRunner(0, kHurdleZ - 60);
    ASSERT_TRUE(runUntil([&] { return beyondZ(kHurdleZ - 22); }));
    PlayerScript::instance->DownSwiped();
    EXPECT_TRUE(runUntil([&] { return beyondZ(kHurdleZ + 10); }));
    placeRunner(0, kHurdleZ - 60);
    EXPECT_FALSE(runUntil([&] { return beyondZ(kHurdleZ + 10); }));
}

TEST_F(Play, JumpsClearSpikesAndTheHoleBeyond) {
    placeRunner(kBendExitX, kSpikesZ - 50);
    ASSERT_TRUE(runUntil([&] { return beyondZ(kSpikesZ - 12); }));
    PlayerScript::instance->UpSwiped();
    ASSERT_TRUE(runUntil([&] { return beyondZ(kHoleZ - 10); }));
    PlayerScript::instance->UpSwiped();
    EXPECT_TRUE(runUntil([&] { return beyondZ(kHoleZ + 30); }));
    EXPECT_NEAR(at().y, 0, 0.05f);
}

TEST_F(Play, SwipesTakeTheRunnerRoundABendAndBackOntoForward) {
    placeRunner(0, kBendEntryZ + 60);
    SwipeControl::CurrentMode = SwipeControl::MODE_RIGHT;
    ASSERT_TRUE(runUntil([&] { return at().x > 20; }));
    // The corner clears the armed turn 1.5 s after it; the next swipe comes after that.
    seconds(1.6f);
    SwipeControl::CurrentMode = SwipeControl::MODE_LEFT;
    EXPECT_TRUE(runUntil([&] { return beyondZ(kCornerZ + 40); }));
    EXPECT_NEAR(at().x, kBendExitX, 2);
    EXPECT_NEAR(runner().transform().forward().z, 1, 1e-3f);
}

TEST_F(Play, MissingTheTurnFallsOntoTheGround) {
    placeRunner(0, kBendEntryZ + 60);
    EXPECT_FALSE(runUntil([&] { return beyondZ(kCornerZ + 60); }));
    EXPECT_LT(at().y, -10);
}

}  // namespace
}  // namespace track_test
