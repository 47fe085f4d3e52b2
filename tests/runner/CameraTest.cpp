/*
 * Checks the follow cameras, the gliding camera rig, the chaser's animation switch and the
 * screenshot counter in a bare world, without a game manager or the runner's motor. The base
 * fixture puts preferences in memory and clears shared state around each test, then steps the
 * world in frames of 1/60 second. Input is set as one frame that stays in force until it is
 * replaced or reset, which is how keys are held and the mouse keeps moving. The derived fixture
 * adds a runner and a following camera, and its tests move the runner directly and check where the
 * camera ends up.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/render/Animator.h"
#include "engine/storage/MemoryStore.h"
#include "engine/storage/Prefs.h"
#include "game/GameManager.h"
#include "runner/CameraFollowScript.h"
#include "runner/CameraMoveDunmoor.h"
#include "runner/FollowAI.h"
#include "runner/PlayerFollowCamera.h"
#include "runner/PlayerScript.h"
#include "runner/TakingScreenShots.h"
#include "tests/support/LogWatch.h"

namespace {

using engine::GameObject;
using engine::Vec3;
using Mode = Varn::PlayerFollowCamera::Mode;

constexpr float kFrame = 1.0f / 60;

// Brings an angle to the half turn either side of zero, so a reading of 340 becomes -20 and can be
// compared with a negative limit.
float signedAngle(float degrees) {
    const float a = engine::wrapDegrees(degrees);
    return a > 180.0f ? a - 360.0f : a;
}

// Height is left out, so a camera that rises while following keeps the same distance.
float horizontalDistance(const Vec3& a, const Vec3& b) { return std::hypot(a.x - b.x, a.z - b.z); }

class CameraTest : public testing::Test {
protected:
    // The world is a member, so it exists before this body runs and outlives the destructor's
    // body. A derived fixture's constructor runs after this one and finds the store and statics
    // ready.
    CameraTest() {
        engine::installPrefs(std::make_unique<engine::MemoryStore>());
        engine::singletons::resetAll();
        TakingScreenShots::resetStatics();
        engine::Input::reset();
        // Cameras and a runner's object alone: no manager, no runner's motor, no power-ups.
        test_support::allowMissingLinks({"GameManager", "PlayerScript", "PlayerPowerManager"});
    }
    ~CameraTest() override {
        engine::Input::reset();
        TakingScreenShots::resetStatics();
        engine::installPrefs(nullptr);
    }

    void frames(int n) {
        for (int i = 0; i < n; ++i) world.frame(kFrame);
    }
    // Adding a half before truncating rounds to the nearest frame: 0.5 s gives 30, even if the
    // division comes out just under it.
    void seconds(float s) { frames(static_cast<int>(s / kFrame + 0.5f)); }

    // The key goes down and is held for `n` frames, then released.
    void press(engine::Key key, int n = 1) {
        engine::InputFrame frame;
        frame.keys.down.set(static_cast<size_t>(key));
        frame.keys.held.set(static_cast<size_t>(key));
        engine::Input::setFrame(frame);
        frames(1);
        // Only the first frame reports the key as newly pressed; the rest report it as held, so
        // one call is one press. With n = 1 the second run has no frames.
        frame.keys.down.reset();
        engine::Input::setFrame(frame);
        frames(n - 1);
        engine::Input::reset();
    }
    // Frames with the mouse moving by `delta` pixels and the wheel turning by `scroll` each frame.
    void moveMouse(engine::Vec2 delta, float scroll, float s) {
        // The same movement is read again in each frame: three seconds of 400 pixels makes 180
        // frames of it.
        engine::InputFrame frame;
        frame.mouseDelta = delta;
        frame.scroll = scroll;
        engine::Input::setFrame(frame);
        seconds(s);
        engine::Input::reset();
    }

    engine::World world;
};

class FollowCameraTest : public CameraTest {
protected:
    FollowCameraTest() {
        runner = &world.createObject("Runner");
        camera = &world.createObject("MainCamera");
        follow = &camera->addComponent<Varn::PlayerFollowCamera>();
        // The list is filled before the first frame runs, so the camera has a runner to take as
        // its target.
        follow->playersList = {runner};
        frames(1);
    }

    // Turns the runner to face `yaw` and lets the camera follow for `s` seconds.
    void turnRunner(float yaw, float s) {
        runner->transform().setEulerAngles({0, yaw, 0});
        seconds(s);
    }
    float cameraYaw() const { return signedAngle(camera->transform().eulerAngles().y); }
    // Disables and enables the camera, as a crash and a revive do.
    void reenable() {
        follow->setEnabled(false);
        follow->setEnabled(true);
    }

    GameObject* runner = nullptr;
    GameObject* camera = nullptr;
    Varn::PlayerFollowCamera* follow = nullptr;
};

TEST_F(FollowCameraTest, TargetIsTheSelectedRunner) {
    EXPECT_EQ(follow->target, &runner->transform());
    EXPECT_EQ(follow->mode, Mode::SmoothFollow);
}

// C steps from SmoothFollow to MouseOrbit to Fixed and round again; X leaves the mode alone, and
// the button takes the same step as the key.
TEST_F(FollowCameraTest, ChangeKeyAndButtonCycleTheModes) {
    press(engine::Key::C);
    EXPECT_EQ(follow->mode, Mode::MouseOrbit);
    press(engine::Key::C);
    EXPECT_EQ(follow->mode, Mode::Fixed);
    press(engine::Key::X);
    EXPECT_EQ(follow->mode, Mode::Fixed);
    press(engine::Key::C);
    EXPECT_EQ(follow->mode, Mode::SmoothFollow);
    follow->OnCameraChangeButtonClicked();
    EXPECT_EQ(follow->mode, Mode::MouseOrbit);
}

TEST_F(FollowCameraTest, FixedModeSitsOnItsAnchor) {
    follow->mode = Mode::Fixed;
    runner->transform().setPosition({4, 1, 30});
    runner->transform().setEulerAngles({0, 90, 0});
    // With no anchor set, the camera takes the runner's own position and yaw; once an anchor is
    // given, its position wins.
    frames(1);
    EXPECT_EQ(camera->transform().position(), Vec3(4, 1, 30));
    EXPECT_NEAR(cameraYaw(), 90.0f, 1e-3f);

    GameObject& anchor = world.createObject("Anchor");
    anchor.transform().setPosition({-5, 12, 3});
    follow->targetFixedPosition = &anchor.transform();
    frames(1);
    EXPECT_EQ(camera->transform().position(), Vec3(-5, 12, 3));
}

TEST_F(FollowCameraTest, TrackingYawSwingsBehindTheRunnerWithinASecond) {
    follow->smoothFollowSettings.followVelocity = false;
    turnRunner(90, 1.0f);
    EXPECT_NEAR(cameraYaw(), 90.0f, 6.0f);
    EXPECT_GT(cameraYaw(), 80.0f);
    // Behind the runner, which now faces +x.
    EXPECT_LT(camera->transform().position().x, -9.0f);
}

TEST_F(FollowCameraTest, KeptYawHoldsUntilTheNextEnable) {
    // The wait matters: just after an enable the camera does swing to the runner's yaw, as the
    // last second of this test shows. The turn has to come later to find the yaw kept.
    seconds(2.0f);
    turnRunner(90, 1.0f);
    EXPECT_NEAR(cameraYaw(), 0.0f, 0.5f);
    reenable();
    seconds(1.0f);
    EXPECT_GT(cameraYaw(), 80.0f);
}

TEST_F(FollowCameraTest, FastRunnerKeepsTheCameraTenBehindAndRisingToFiveAbove) {
    float previousHeight = camera->transform().position().y;
    for (int i = 0; i < 120; ++i) {
        // About 0.83 units a frame, or 100 over the whole loop. The horizontal distance must hold
        // at 10 in every frame, not just at the end, while the height may only climb, with a tiny
        // allowance for rounding.
        runner->transform().translate({0, 0, 50 * kFrame});
        frames(1);
        const Vec3 at = camera->transform().position();
        EXPECT_NEAR(horizontalDistance(at, runner->transform().position()), 10.0f, 1e-3f);
        EXPECT_GE(at.y, previousHeight - 1e-5f);
        previousHeight = at.y;
    }
    EXPECT_NEAR(previousHeight, 5.0f, 0.15f);
    EXPECT_LT(camera->transform().position().z, runner->transform().position().z);
}

TEST_F(FollowCameraTest, OrbitStaysInsideItsPitchAndDistanceLimits) {
    follow->mode = Mode::MouseOrbit;
    struct Push {
        engine::Vec2 mouse;
        float scroll;
        float pitch;
        float distance;
    };
    // Far past each limit, then the other way.
    const Push pushes[] = {{{0, 400}, 50, -20, 5}, {{0, -400}, -50, 80, 50}};
    for (const Push& p : pushes) {
        moveMouse(p.mouse, p.scroll, 3.0f);
        // The setting is compared exactly because it stops on its limit, while the camera's actual
        // pitch and position get half a unit of slack.
        EXPECT_EQ(follow->orbitSettings.distance, p.distance);
        EXPECT_NEAR(signedAngle(camera->transform().eulerAngles().x), p.pitch, 0.5f);
        EXPECT_NEAR(glm::length(camera->transform().position() - runner->transform().position()), p.distance, 0.5f);
    }
}

TEST_F(FollowCameraTest, DisabledCameraStaysWhereItStopped) {
    seconds(0.5f);
    follow->setEnabled(false);
    const Vec3 stopped = camera->transform().position();
    runner->transform().setPosition({0, 0, 40});
    seconds(0.5f);
    EXPECT_EQ(camera->transform().position(), stopped);
}

TEST_F(CameraTest, SimpleFollowKeepsItsZOffsetAndEasesSideways) {
    GameObject& runner = world.createObject("Runner");
    GameObject& cam = world.createObject("Camera");
    cam.transform().setPosition({0, 6, -8});
    // The script gets its runner between beginBuild and endBuild, so the list is already filled in
    // its first frame.
    world.beginBuild();
    auto& script = cam.addComponent<CameraFollowScript>();
    script.playersList = {&runner};
    world.endBuild();
    frames(1);

    runner.transform().setPosition({3, 0, 50});
    frames(6);
    Vec3 at = cam.transform().position();
    // The z offset is kept without easing: the camera began 8 behind, so 50 - 8 = 42. Sideways it
    // may cover less than half of the 3 units in six frames, and needs the longer wait to arrive.
    EXPECT_FLOAT_EQ(at.z, 42.0f);
    EXPECT_GT(at.x, 0.0f);
    EXPECT_LT(at.x, 1.5f);
    seconds(4.0f);
    at = cam.transform().position();
    EXPECT_NEAR(at.x, 3.0f, 0.01f);
    EXPECT_NEAR(at.y, 6.0f, 0.01f);
    EXPECT_EQ(cam.transform().rotation(), engine::Quat(1, 0, 0, 0));
}

TEST_F(CameraTest, GlidingRigMovesForwardUntilStopped) {
    GameObject& rig = world.createObject("Rig");
    GameObject& cam = world.createObject("Camera", &rig);
    rig.addComponent<CameraMoveDunmoor>().mainCamera = &cam;
    frames(1);
    EXPECT_NEAR(cam.transform().localPosition().y, 3.0f, 1e-5f);
    EXPECT_NEAR(cam.transform().localEulerAngles().x, 10.0f, 1e-3f);

    seconds(1.0f);
    const Vec3 moved = rig.transform().position();
    EXPECT_GT(moved.z, 3.0f);
    EXPECT_FLOAT_EQ(moved.y, -0.8f);

    // Keys are read in fixed steps, so they are held for a few frames.
    press(engine::Key::S, 4);
    // Read after the press, since the rig may still glide until the step that notices the key.
    const float stoppedAt = rig.transform().position().z;
    seconds(0.5f);
    EXPECT_FLOAT_EQ(rig.transform().position().z, stoppedAt);

    press(engine::Key::W, 4);
    EXPECT_FLOAT_EQ(rig.transform().position().y, 5.0f);
    EXPECT_EQ(cam.transform().localPosition(), Vec3(15, 5, 20));
    press(engine::Key::A, 4);
    seconds(0.5f);
    EXPECT_GT(rig.transform().position().z, 0.5f);
}

TEST_F(CameraTest, ChaserAnimatorFollowsPlayAnim) {
    GameObject& guard = world.createObject("Chaser");
    GameObject& body = world.createObject("Model", &guard);
    auto& animator = body.addComponent<engine::Animator>();
    auto& ai = guard.addComponent<FollowAI>();
    // Starts out true so that the first call has something to change. The animator sits on a child
    // object, and no frame runs, so PlayAnim has to reach it there at once.
    animator.setBool("idle", true);
    ai.PlayAnim(false);
    EXPECT_FALSE(animator.getBool("idle"));
    ai.PlayAnim(true);
    EXPECT_TRUE(animator.getBool("idle"));
}

TEST_F(CameraTest, ScreenshotNumbersContinueAcrossAppStarts) {
    // The saved value is the number the next picture will use: starting from 3, two presses write
    // 3 and 4 and leave 5. It is set before the component exists, so its first start finds it.
    engine::prefs().setInt("ScreenShot", 3);
    std::vector<std::pair<std::string, int>> written;
    // Stands in for the real capture and records the file name and scale, so the test needs no
    // picture on disk.
    TakingScreenShots::capture = [&written](const std::string& file, int superSize) {
        written.emplace_back(file, superSize);
        return true;
    };
    auto& shots = world.createObject("Shots").addComponent<TakingScreenShots>();
    shots.path = "/tmp/shots";
    frames(1);
    press(engine::Key::Space);
    press(engine::Key::Space);
    ASSERT_EQ(written.size(), 2u);
    EXPECT_EQ(written[0], std::make_pair(std::string("/tmp/shots//screen Shot 3.png"), 6));
    EXPECT_EQ(written[1].first, "/tmp/shots//screen Shot 4.png");
    EXPECT_EQ(engine::prefs().getInt("ScreenShot"), 5);

    // A number at the top of the range from the save stays there.
    engine::prefs().setInt("ScreenShot", INT_MAX);
    // Called by hand to read the saved number again, as a new app start would. Adding one to
    // INT_MAX would overflow a signed int, which is undefined, so the number must stay put.
    shots.start();
    press(engine::Key::Space);
    EXPECT_EQ(engine::prefs().getInt("ScreenShot"), INT_MAX);
}

}  // namespace
