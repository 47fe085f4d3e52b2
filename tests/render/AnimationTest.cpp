/*
 * Plays clips on a small object hierarchy and checks what they do to one joint's local rotation.
 * The fixture builds model, shoulder and arm, gives the model three clips and steps the world
 * once; tests then start a clip, step the world with run() and read the joint with armAngle(). A
 * swing clip turns by 90 degrees per second of clip time, so the angle also tells the clip's
 * clock: 45 degrees means half a second. Time's scale is shared state outside the fixture, so a
 * test that changes it has to put it back.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/render/Animation.h"
#include "engine/render/Animator.h"
#include "engine/render/Camera.h"

namespace {

using namespace engine;

// One step moves a swing clip by 90 / 60 = 1.5 degrees, so angle tolerances of about 2 degrees
// allow for one frame more or less.
constexpr float kFrame = 1.0f / 60;

// Turns "Arm" about x: a constant angle, or 90 degrees per second of clip time.
AnimationClip hold(const std::string& name, float degrees, WrapMode wrap = WrapMode::Loop) {
    // The lambda copies degrees, because it is called long after this function has returned.
    return {name, 1.0f, wrap, 1.0f, [degrees](float, Pose& p) { p.rotate("Arm", Vec3(degrees, 0, 0)); }};
}
AnimationClip swing(const std::string& name, WrapMode wrap = WrapMode::Once) {
    return {name, 1.0f, wrap, 1.0f, [](float t, Pose& p) { p.rotate("Arm", Vec3(90.0f * t, 0, 0)); }};
}

// A model with one joint, "Arm", under an elbow-free shoulder.
class AnimationTest : public ::testing::Test {
protected:
    void SetUp() override {
        model = &world.createObject("Model");
        GameObject& shoulder = world.createObject("Shoulder", model);
        arm = &world.createObject("Arm", &shoulder);
        // The lift of 1 is the arm's rest position, which PosesAreRelativeToTheRestPlacement
        // builds on.
        arm->transform().setLocalPosition({0, 1, 0});
        animation = &model->addComponent<Animation>();
        animation->addClip(hold("Hold0", 0));
        animation->addClip(hold("Hold90", 90));
        animation->addClip(swing("Swing"));
        world.frame(kFrame);
    }

    void run(float seconds) {
        // Time is rounded up to whole frames: 0.25 seconds take 15 steps, 0.27 take 17. The small
        // slack keeps the rounding error that builds up in t from adding a step.
        for (float t = 0; t < seconds - 1e-4f; t += kFrame) world.frame(kFrame);
    }
    // The arm's turn about x, in degrees (-180..180).
    float armAngle() const {
        // For a turn about x alone, q.x is the sine and q.w the cosine of half the angle, so atan2
        // gives the half angle; a turn about another axis would make the result meaningless.
        const Quat q = arm->transform().localRotation();
        const float a = glm::degrees(2.0f * std::atan2(q.x, q.w));
        // q and -q are the same rotation but give angles 360 degrees apart. For 90 degrees, -q
        // yields 2 * -135 = -270, which is folded back to 90.
        return a > 180.0f ? a - 360.0f : a < -180.0f ? a + 360.0f : a;
    }

    World world;
    // These pointers are borrowed from the world and must not be used once their objects are
    // destroyed.
    GameObject* model = nullptr;
    GameObject* arm = nullptr;
    Animation* animation = nullptr;
};

TEST_F(AnimationTest, OnceClipPlaysFromTheStartAndStopsAtItsEnd) {
    animation->play("Swing");
    EXPECT_TRUE(animation->isPlaying("Swing"));
    run(0.5f);
    EXPECT_NEAR(armAngle(), 45.0f, 2.0f);
    EXPECT_TRUE(animation->isPlaying("Swing"));
    EXPECT_TRUE(animation->isPlaying());
    // Together with the first half second this makes 1.1 seconds, past the clip's end at 1.
    run(0.6f);
    EXPECT_FALSE(animation->isPlaying("Swing"));
    EXPECT_FALSE(animation->isPlaying());
    EXPECT_NEAR(armAngle(), 90.0f, 0.5f) << "an ended clip holds its last pose";
    animation->play("Swing");
    run(0.25f);
    EXPECT_NEAR(armAngle(), 22.5f, 2.0f) << "playing again starts over";
}

TEST_F(AnimationTest, LoopingClipPlaysUntilAnotherReplacesIt) {
    // clip() gives access to the stored clip itself, so the new wrap mode holds for the play()
    // that follows.
    animation->clip("Swing").wrap = WrapMode::Loop;
    animation->play("Swing");
    // Two whole loops and a quarter: 0.25 * 90 = 22.5 degrees.
    run(2.25f);
    EXPECT_TRUE(animation->isPlaying("Swing"));
    EXPECT_NEAR(armAngle(), 22.5f, 2.0f) << "the loop wraps to its start";
    // The phase goes on from 0.25 to 0.5, hence 45 degrees below; a restart would read 22.5 again.
    animation->play("Swing");
    run(0.25f);
    EXPECT_NEAR(armAngle(), 45.0f, 2.0f) << "playing a running loop keeps its phase";
    animation->play("Hold90");
    EXPECT_FALSE(animation->isPlaying("Swing"));
    EXPECT_TRUE(animation->isPlaying("Hold90"));
    EXPECT_EQ(animation->currentClip(), "Hold90");
}

TEST_F(AnimationTest, ClampForeverHoldsTheEndAndStaysPlaying) {
    animation->clip("Swing").wrap = WrapMode::ClampForever;
    animation->play("Swing");
    // Three times the clip's length. A Once clip would have stopped by now, while this one still
    // counts as playing.
    run(3.0f);
    EXPECT_TRUE(animation->isPlaying("Swing"));
    EXPECT_NEAR(armAngle(), 90.0f, 0.5f);
}

TEST_F(AnimationTest, SpeedScalesPlayback) {
    animation->setSpeed("Swing", 2.0f);
    animation->play("Swing");
    run(0.25f);
    EXPECT_NEAR(armAngle(), 45.0f, 3.0f);
    // About 0.52 seconds at speed 2 make 1.04 seconds of clip time, just over the length.
    run(0.27f);
    EXPECT_FALSE(animation->isPlaying("Swing")) << "speed 2 finishes in half the length";
    // Writing the clip's field replaces the 2 given through setSpeed(): 1.5 seconds at 0.5 are
    // 0.75 of clip time, or 67.5 degrees.
    animation->clip("Swing").speed = 0.5f;
    animation->play("Swing");
    run(1.5f);
    EXPECT_TRUE(animation->isPlaying("Swing"));
    EXPECT_NEAR(armAngle(), 67.5f, 2.0f);
}

TEST_F(AnimationTest, CrossFadeBlendsFromTheCurrentPose) {
    animation->play("Hold0");
    run(0.1f);
    // The new clip counts as the playing one at once, although the joint still has to blend over
    // 0.4 seconds.
    animation->crossFade("Hold90", 0.4f);
    EXPECT_TRUE(animation->isPlaying("Hold90"));
    EXPECT_FALSE(animation->isPlaying("Hold0"));
    // Halfway through the fade an even mix of 0 and 90 is 45. The wide bounds leave the exact
    // shape of the blend open.
    run(0.2f);
    EXPECT_GT(armAngle(), 25.0f);
    EXPECT_LT(armAngle(), 65.0f);
    run(0.25f);
    EXPECT_NEAR(armAngle(), 90.0f, 0.5f);
}

TEST_F(AnimationTest, CrossFadeToThePlayingClipChangesNothing) {
    animation->play("Swing");
    run(0.5f);
    // The clock runs on to 0.6 seconds, 54 degrees; a rewind would leave the arm near 9.
    animation->crossFade("Swing");
    run(0.1f);
    EXPECT_NEAR(armAngle(), 54.0f, 2.0f);
}

TEST_F(AnimationTest, TimeScaleZeroFreezesTheClip) {
    animation->play("Swing");
    run(0.25f);
    const float before = armAngle();
    // The scale is static, so it has to return to 1 both for the last steps here and for the tests
    // that run after this one.
    Time::setTimeScale(0.0f);
    run(1.0f);
    EXPECT_FLOAT_EQ(armAngle(), before);
    EXPECT_TRUE(animation->isPlaying("Swing"));
    Time::setTimeScale(1.0f);
    run(0.25f);
    EXPECT_NEAR(armAngle(), 45.0f, 2.0f);
}

TEST_F(AnimationTest, UnknownClipsAndJointsAreIgnored) {
    animation->play("Hold90");
    animation->addClip(
        {"Ghost", 1.0f, WrapMode::Loop, 1.0f, [](float, Pose& p) { p.rotate("NoSuchJoint", Vec3(30, 0, 0)); }});
    animation->play("Flying");
    animation->crossFade("Flying");
    // Asking for an unknown clip still yields something that can be written to, but does not add a
    // clip: hasClip() stays false below.
    animation->clip("Flying").speed = 3.0f;
    animation->setSpeed("Flying", 3.0f);
    EXPECT_FALSE(animation->hasClip("Flying"));
    EXPECT_FALSE(animation->isPlaying("Flying"));
    EXPECT_TRUE(animation->isPlaying("Hold90"));
    animation->play("Ghost");
    run(0.1f);
    EXPECT_NEAR(armAngle(), 0.0f, 0.01f) << "a joint the clip leaves out returns to rest";
}

TEST_F(AnimationTest, PosesAreRelativeToTheRestPlacement) {
    // The rest rotation changes after the fixture's first frame but before any clip plays, and
    // still counts as the rest placement.
    arm->transform().setLocalRotation(eulerDegrees(0, 30, 0));
    animation->addClip({"Lift", 1.0f, WrapMode::Loop, 1.0f, [](float, Pose& p) {
                            p.offset("Arm", {0, 0.5f, 0});
                            p.rotate("Arm", Vec3(0, 20, 0));
                        }});
    // Offsets and turns are added to rest: 1 + 0.5 = 1.5 in height and 30 + 20 = 50 degrees.
    // Several frames pass, so a pose added to the previous one would overshoot.
    animation->play("Lift");
    run(0.1f);
    EXPECT_NEAR(arm->transform().localPosition().y, 1.5f, 1e-5f);
    EXPECT_NEAR(arm->transform().localEulerAngles().y, 50.0f, 0.01f);
    animation->play("Hold0");
    run(0.1f);
    EXPECT_NEAR(arm->transform().localPosition().y, 1.0f, 1e-5f);
    EXPECT_NEAR(arm->transform().localEulerAngles().y, 30.0f, 0.01f);
}

TEST_F(AnimationTest, StopHoldsThePose) {
    animation->play("Swing");
    run(0.5f);
    animation->stop();
    EXPECT_FALSE(animation->isPlaying());
    const float held = armAngle();
    run(0.5f);
    EXPECT_FLOAT_EQ(armAngle(), held);
}

TEST_F(AnimationTest, DefaultClipStartsBeforeTheFirstFrame) {
    GameObject& other = world.createObject("Other");
    world.createObject("Arm", &other);
    auto& a = other.addComponent<Animation>();
    a.addClip(hold("Hold90", 90));
    // Set before the object's first frame and without any call to play().
    a.defaultClip = "Hold90";
    world.frame(kFrame);
    EXPECT_TRUE(a.isPlaying("Hold90"));
}

// Runs the fixture's joint from an Animator on the shoulder instead, choosing between an Idle
// state, which needs the bool "idle" to be true, and a Run state without a condition.
class AnimatorTest : public AnimationTest {
protected:
    void SetUp() override {
        AnimationTest::SetUp();
        animator = &arm->transform().parent()->gameObject().addComponent<Animator>();
        animator->addClip(hold("Idle", 0));
        animator->addClip(swing("Run", WrapMode::Loop));
        animator->addState("Idle", "idle", true);
        animator->addState("Run");
        // Both components would otherwise be able to write the same arm.
        animation->setEnabled(false);
    }
    Animator* animator = nullptr;
};

TEST_F(AnimatorTest, BoolPicksTheState) {
    EXPECT_FALSE(animator->getBool("idle")) << "bools start false";
    animator->setBool("idle", true);
    EXPECT_TRUE(animator->getBool("idle"));
    run(0.5f);
    EXPECT_EQ(animator->currentState(), "Idle");
    EXPECT_NEAR(armAngle(), 0.0f, 0.01f);
    animator->setBool("idle", false);
    // Run starts from its beginning when the bool changes, so half a second later it stands at 45
    // degrees.
    run(0.5f);
    EXPECT_EQ(animator->currentState(), "Run");
    EXPECT_TRUE(animator->isPlaying("Run"));
    EXPECT_NEAR(armAngle(), 45.0f, 2.5f) << "after the cross-fade the run clip drives the joint";
}

TEST_F(AnimatorTest, SpeedScalesPlaybackAndZeroFreezes) {
    run(0.1f);  // enters Run from its start
    animator->speed = 2.0f;
    // 0.1 seconds at speed 1 and 0.25 at speed 2 make 0.6 of clip time, or 54 degrees.
    run(0.25f);
    EXPECT_NEAR(armAngle(), 54.0f, 3.0f);
    animator->speed = 0.0f;
    const float held = armAngle();
    run(0.5f);
    EXPECT_FLOAT_EQ(armAngle(), held);
}

// A model no camera sees is left unposed while its clips run on, and takes up the pose of
// the clip's time as soon as it comes into sight.
TEST_F(AnimatorTest, OutOfSightTheClipRunsOnWithoutPosingTheJoints) {
    GameObject& eye = world.createObject("Camera");
    eye.transform().setPosition({0, 1, -10});  // looking along +z at the model
    eye.addComponent<Camera>();
    animator->cullRadius = 2.0f;
    run(0.25f);  // Run from its start, in sight
    EXPECT_NEAR(armAngle(), 22.5f, 3.0f);

    eye.transform().rotate(engine::kUp, 180);  // looking away
    const float held = armAngle();
    run(0.5f);
    EXPECT_FLOAT_EQ(armAngle(), held);
    EXPECT_TRUE(animator->isPlaying("Run"));

    eye.transform().rotate(engine::kUp, 180);
    // A single frame in sight is enough to catch up: 0.25 + 0.5 + 1/60 seconds give about 69
    // degrees, within the tolerance.
    run(kFrame);
    EXPECT_NEAR(armAngle(), 67.5f, 3.0f) << "the clip's time went on while out of sight";
}

}  // namespace
