/*
 * Drives the runner's motor through its swipe handlers and tilt input, and checks velocity, jump
 * arc, gravity, heading, clips and sounds over the frames that follow. Most tests first stand the
 * runner on an open stretch with the game playing, because the handlers do nothing in a finished
 * game and turns need ground contact. The rolling tests share one thread: a swipe sets the gravity
 * and the clip, and a landing or a timed restore puts them back at different moments.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "tests/runner/RunnerFixture.h"

namespace runner_test {
namespace {

using runner_test::PrintTo;

class Motor : public RunnerFixture {
protected:
    // The runner standing on the open stretch with the run going.
    void standOnOpenStretch(float yawDegrees = 0) {
        placeRunner(kOpenZ);
        runner->transform().setRotation(engine::eulerDegrees(0, yawDegrees, 0));
        play();
        // The runner has to be on the ground before a test acts, since jumps and turns depend on
        // it. The extra frame lets the motor take one step while grounded.
        settle();
        frames(1);
    }

    // Jumps, then returns the highest point above the start and the time in the air.
    std::pair<float, float> jumpArc() {
        const float floor = position().y;
        motor->UpSwiped();
        float top = floor;
        int airborne = 0;
        // The body runs before the test because the controller still reports ground until the
        // first step of the jump. The cap of 200 frames, about 3.3 s, ends the loop if the runner
        // never lands.
        do {
            frames(1);
            top = std::max(top, position().y);
            ++airborne;
        } while (!controller->isGrounded() && airborne < 200);
        return {top - floor, airborne * kFrame};
    }
};

// Maps degrees to -180 up to but not including 180: 270 becomes 810, leaves 90 after the division,
// and ends as -90. Adding 540 keeps the dividend positive for inputs above -540, as fmod keeps the
// sign.
float wrapped(float degrees) { return std::fmod(degrees + 540.0f, 360.0f) - 180.0f; }

struct SteerCase {
    const char* name;
    float yaw;
    float tiltX;
    bool tiltFree;
    Vec3 velocity;  // horizontal, units/s
};

class Steering : public Motor, public testing::WithParamInterface<SteerCase> {};

TEST_P(Steering, GroundVelocityFollowsFacingAndTilt) {
    const SteerCase& c = GetParam();
    standOnOpenStretch(c.yaw);
    // In this state the motor ignores tilt, so even half a g must give no sideways speed.
    manager().playercheck = c.tiltFree;
    tilt(c.tiltX);
    const Vec3 before = position();
    frames(6);
    // Six frames are 0.1 s, so a flat run covers 5 units. Measuring the distance as well as the
    // reported velocity catches a motor that claims a speed it does not reach.
    const Vec3 moved = (position() - before) / (6 * kFrame);
    EXPECT_NEAR(moved.x, c.velocity.x, 0.01f);
    EXPECT_NEAR(moved.z, c.velocity.z, 0.01f);
    EXPECT_NEAR(motor->velocity().x, c.velocity.x, 1e-3f);
    EXPECT_NEAR(motor->velocity().z, c.velocity.z, 1e-3f);
}

// Sideways speed is 45 units/s per g, so half a g gives 22.5, on top of the full 50 forward. Both
// turn with the runner: facing +x, forward is x and a tilt to the right goes to -22.5 in z.
INSTANTIATE_TEST_SUITE_P(
    Runner, Steering,
    testing::Values(SteerCase{"Flat", 0, 0, false, {0, 0, 50}},
                    SteerCase{"HalfGRight", 0, 0.5f, false, {22.5f, 0, 50}},
                    SteerCase{"HalfGLeft", 0, -0.5f, false, {-22.5f, 0, 50}},
                    SteerCase{"TiltFreeZoneIgnoresTilt", 0, 0.5f, true, {0, 0, 50}},
                    // Facing +x the local right is -z.
                    SteerCase{"FacingRightTilted", 90, 0.5f, false, {50, 0, -22.5f}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Motor, StandsStillUnlessPlaying) {
    for (GameState state : {GameState::None, GameState::Start, GameState::GameOver}) {
        placeRunner(kOpenZ);
        GameManager::gameState = state;
        frames(30);
        EXPECT_EQ(position(), Vec3(0, 0, kOpenZ)) << static_cast<int>(state);
    }
}

TEST_F(Motor, JumpRisesAboutSixPointSevenAndLandsAfterTwoThirdsOfASecond) {
    standOnOpenStretch();
    const auto [height, airtime] = jumpArc();
    // The rise is v * v / 2g = 1600 / 240, about 6.67, and the time in the air 2v / g, about 0.67
    // s. The tolerances allow for motion in steps of one frame.
    EXPECT_NEAR(height, 40.0f * 40.0f / (2 * 120.0f), 0.4f);
    EXPECT_NEAR(airtime, 2 * 40.0f / 120.0f, 0.05f);
    EXPECT_FALSE(motor->hasJumpedFromGround);
    EXPECT_TRUE(playing("Run_d1"));  // the landing brought the run clip back
    EXPECT_EQ(played("jump"), 1u);
}

TEST_F(Motor, JumpKeepsItsSpeedThroughTheGroundRebuildAndIgnoresASecondJump) {
    standOnOpenStretch();
    motor->UpSwiped();
    EXPECT_TRUE(playing("Jump_d1"));
    frames(1);
    // The step after the jump skipped the ground rebuild that would zero the rise.
    EXPECT_NEAR(motor->yPos, 40.0f - 120.0f * kFrame, 1e-3f);
    frames(5);
    // Gravity takes 2 off the rise each frame. If the second swipe were obeyed, the speed would
    // jump back toward 40 instead of dropping by another 2.
    const float rising = motor->yPos;
    motor->UpSwiped();
    frames(1);
    EXPECT_NEAR(motor->yPos, rising - 120.0f * kFrame, 1e-3f);
    EXPECT_EQ(played("jump"), 1u);
}

TEST_F(Motor, FallSpeedIsClampedAtEighty) {
    placeRunner(kPlatformEndZ - 5);
    play();
    // Falling speeds are negative, so the fastest fall is the minimum. At 120 units/s² it takes
    // about 0.67 s to reach 80, and the loop allows 2 s, so the clamp is really met.
    float fastest = 0;
    for (int i = 0; i < 120 && GameManager::gameState == GameState::Playing; ++i) {
        frames(1);
        fastest = std::min(fastest, motor->yPos);
    }
    EXPECT_EQ(fastest, -80.0f);
}

TEST_F(Motor, RollInTheAirAfterAJumpDropsAtOnceAndKeepsTheRollClipUntilItsOwnRestore) {
    standOnOpenStretch();
    motor->UpSwiped();
    // After 12 frames, or 0.2 s, the runner is still rising at about 16 units/s. The roll must
    // turn that into a drop.
    frames(12);
    motor->DownSwiped();
    const float swipedAt = engine::Time::time();
    EXPECT_EQ(motor->currentGravity(), 1000.0f);
    EXPECT_TRUE(motor->isRolling);
    settle();
    EXPECT_LT(engine::Time::time() - swipedAt, 0.3f);
    // The landing left the roll clip in place and put gravity back.
    EXPECT_TRUE(playing("Roll_d1"));
    EXPECT_EQ(motor->currentGravity(), 120.0f);
    // Takes off the time the landing used up, so the check falls 0.75 s after the swipe. The next
    // one comes at 0.85 s, on the other side of the 0.8 s restore.
    seconds(0.75f - (engine::Time::time() - swipedAt));
    EXPECT_TRUE(motor->isRolling);
    seconds(0.1f);
    EXPECT_FALSE(motor->isRolling);
    EXPECT_TRUE(playing("Run_d1"));
}

TEST_F(Motor, RollWhileFallingWithoutAJumpKeepsHeavyGravityUntilAJumpLands) {
    placeRunner(kOpenZ);
    runner->transform().setPosition({0, 5, kOpenZ});  // airborne, not by a jump
    play();
    frames(1);
    motor->DownSwiped();
    settle();
    // Only a landing that follows a jump resets the gravity. This fall began without one, so the
    // heavy value survives the landing.
    EXPECT_EQ(motor->currentGravity(), 1000.0f);
    frames(1);
    motor->UpSwiped();
    // One step at 1000 takes about 16.7 off a take-off speed of 40, so the runner still leaves the
    // ground.
    frames(1);
    EXPECT_FALSE(controller->isGrounded());
    settle();
    EXPECT_EQ(motor->currentGravity(), 120.0f);
}

TEST_F(Motor, RollOnTheGroundEndsWithTheRunClipAfterPointEightSeconds) {
    standOnOpenStretch();
    motor->DownSwiped();
    // On the ground a roll has nothing to pull down, so the gravity stays normal.
    EXPECT_EQ(motor->currentGravity(), 120.0f);
    EXPECT_TRUE(playing("Roll_d1"));
    EXPECT_EQ(played("slide"), 1u);
    seconds(0.75f);
    EXPECT_TRUE(motor->isRolling);
    seconds(0.1f);
    EXPECT_FALSE(motor->isRolling);
    EXPECT_TRUE(playing("Run_d1"));
}

struct TurnCase {
    const char* name;
    float from;
    bool right;
    float to;
};

// A turn moves the heading by 90 degrees and stops at -90 and 90, so a right turn from 90 stays at
// 90, and one from -90 returns to 0.
class Turning : public Motor, public testing::WithParamInterface<TurnCase> {};

TEST_P(Turning, FacesOneOfThreeHeadings) {
    const TurnCase& c = GetParam();
    standOnOpenStretch(c.from);
    if (c.right)
        motor->RightSwiped();
    else
        motor->LeftSwiped();
    EXPECT_NEAR(wrapped(yaw()), c.to, 1e-3f);
    EXPECT_EQ(played("swipe"), 1u);
}

INSTANTIATE_TEST_SUITE_P(Runner, Turning,
                         testing::Values(TurnCase{"RightFromStart", 0, true, 90},
                                         TurnCase{"RightFromRight", 90, true, 90},
                                         TurnCase{"RightFromLeft", -90, true, 0},
                                         TurnCase{"LeftFromStart", 0, false, -90},
                                         TurnCase{"LeftFromLeft", -90, false, -90},
                                         TurnCase{"LeftFromRight", 90, false, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Motor, TwoRightTurnsInARowFaceRight) {
    standOnOpenStretch();
    motor->RightSwiped();
    // The second swipe starts from the heading that the first one left, rather than from one set
    // by the test.
    frames(1);
    motor->RightSwiped();
    EXPECT_NEAR(wrapped(yaw()), 90.0f, 1e-3f);
}

TEST_F(Motor, TurnInTheAirOnlyPlaysTheSwipeSound) {
    standOnOpenStretch();
    motor->UpSwiped();
    frames(3);
    motor->RightSwiped();
    motor->LeftSwiped();
    // The heading alone could hide two turns that cancel out, but the right swipe comes first and
    // each one is meant to be ignored in the air. Both sounds still play.
    EXPECT_NEAR(wrapped(yaw()), 0.0f, 1e-3f);
    EXPECT_EQ(played("swipe"), 2u);
}

TEST_F(Motor, TurnRestoresTheRunClipSoonerThanTheRoll) {
    standOnOpenStretch();
    motor->DownSwiped();
    motor->RightSwiped();
    // The roll alone would last 0.8 s. The turn brings the run clip back within 0.25 s and ends
    // the roll with it.
    seconds(0.25f);
    EXPECT_FALSE(motor->isRolling);
    EXPECT_TRUE(playing("Run_d1"));
}

TEST_F(Motor, AfterACrashNoHandlerDoesAnything) {
    standOnOpenStretch();
    GameManager::gameState = GameState::GameOver;
    // Clears what the start of the run played, so an empty log shows that the four swipes made no
    // sound.
    engine::audio::playLog().clear();
    motor->UpSwiped();
    motor->DownSwiped();
    motor->RightSwiped();
    motor->LeftSwiped();
    EXPECT_TRUE(engine::audio::playLog().events().empty());
    EXPECT_FALSE(motor->hasJumpedFromGround);
    EXPECT_FALSE(motor->isRolling);
    EXPECT_NEAR(wrapped(yaw()), 0.0f, 1e-3f);
}

TEST_F(Motor, PickupFlashShowsForHalfASecond) {
    motor->ParticleFunc();
    EXPECT_TRUE(pickupFlash->activeSelf());
    // The two checks at 0.45 s and 0.55 s enclose the half second without depending on the exact
    // frame.
    seconds(0.45f);
    EXPECT_TRUE(pickupFlash->activeSelf());
    seconds(0.1f);
    EXPECT_FALSE(pickupFlash->activeSelf());
}

// No frame is stepped in this test, so the values must have been handed over during setup.
TEST_F(Motor, TuningReachesTheMotorBeforeTheFirstFrame) {
    EXPECT_EQ(motor->speed, 50.0f);
    EXPECT_EQ(motor->currentGravity(), 120.0f);
    EXPECT_FALSE(magnetEffect->activeSelf());
    EXPECT_EQ(tuning->magnetPowerDuration, kMagnetSeconds);
    EXPECT_EQ(tuning->coins2xPowerDuration, kBoosterSeconds);
    EXPECT_EQ(tuning->shieldPowerDuration, kShieldSeconds);
}

}  // namespace
}  // namespace runner_test
