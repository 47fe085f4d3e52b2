#include <gtest/gtest.h>

#include "tests/physics/PhysicsScene.h"

namespace physics_test {
namespace {

using engine::CharacterController;
using engine::CollidedAbove;
using engine::CollidedBelow;
using engine::CollidedNone;
using engine::CollidedSides;
using engine::RigidBody;

class Movement : public PhysicsScene {};

// One move of the 0.5 x 1 x 0.5 runner standing at the origin, feet at y = 0.
struct MoveCase {
    const char* name;
    Vec3 blockerAt, blockerSize;
    bool blockerIsTrigger;
    bool detectCollisions;
    Vec3 motion;
    Vec3 expectedEnd;
    unsigned expectedFlags;
};

class MoveAgainst : public Movement, public testing::WithParamInterface<MoveCase> {};

TEST_P(MoveAgainst, SlidesAxisByAxis) {
    const MoveCase& p = GetParam();
    auto& cc = runner({0, 0.5f, 0});
    cc.detectCollisions = p.detectCollisions;
    box("Blocker", p.blockerAt, p.blockerSize, p.blockerIsTrigger);

    const unsigned flags = cc.move(p.motion);

    EXPECT_EQ(flags, p.expectedFlags);
    EXPECT_EQ(cc.collisionFlags(), p.expectedFlags);
    EXPECT_EQ(cc.isGrounded(), (p.expectedFlags & CollidedBelow) != 0);
    const Vec3 end = cc.transform().position();
    EXPECT_NEAR(end.x, p.expectedEnd.x, 1e-4f);
    EXPECT_NEAR(end.y, p.expectedEnd.y, 1e-4f);
    EXPECT_NEAR(end.z, p.expectedEnd.z, 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(
    Physics, MoveAgainst,
    testing::Values(
        // Wall face at x = 1: the runner's side (0.25 out) stops there and z goes on.
        MoveCase{"SlidesAlongWall", {1.5f, 0.5f, 0}, {1, 4, 20}, false, true, {2, 0, 3}, {0.75f, 0.5f, 3},
                 CollidedSides},
        MoveCase{"SwitchOffPassesThrough", {1.5f, 0.5f, 0}, {1, 4, 20}, false, false, {2, 0, 3}, {2, 0.5f, 3},
                 CollidedNone},
        MoveCase{"TriggerDoesNotBlock", {1.5f, 0.5f, 0}, {1, 4, 20}, true, true, {2, 0, 3}, {2, 0.5f, 3},
                 CollidedNone},
        // Floor top at y = -0.5: the feet land on it.
        MoveCase{"LandsOnFloor", {0, -1, 0}, {10, 1, 10}, false, true, {0, -2, 1}, {0, 0, 1}, CollidedBelow},
        // Ceiling underside at y = 1.5.
        MoveCase{"HitsCeiling", {0, 2, 0}, {10, 1, 10}, false, true, {0, 3, 0}, {0, 1, 0}, CollidedAbove},
        // A wall ahead on z with no gap: no progress, but a side hit.
        MoveCase{"HeadOnWall", {0, 0.5f, 0.5f}, {4, 4, 0.5f}, false, true, {0, 0, 2}, {0, 0.5f, 0}, CollidedSides},
        // Deep inside a solid (more than the skin) it is not held, so it can get out.
        MoveCase{"EscapesFromInside", {0, 0.5f, 0}, {3, 3, 3}, false, true, {0, 0, 4}, {0, 0.5f, 4}, CollidedNone}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Movement, ControllerWithSwitchOffDoesNotBlockOthers) {
    for (bool on : {true, false}) {
        auto& still = runner({0, 0.5f, 2}, "Still");
        still.detectCollisions = on;
        auto& cc = runner({0, 0.5f, 0});
        cc.move({0, 0, 4});
        EXPECT_NEAR(cc.transform().position().z, on ? 1.5f : 4.0f, 1e-4f) << "switch " << on;
        still.setEnabled(false);
        cc.setEnabled(false);
    }
}

// Runs the motor's loop: gravity on the vertical speed, forward speed, one move per step.
struct Walker : engine::Component {
    float forward = 5.0f;
    float vy = 0.0f;
    std::vector<bool> grounded;
    void fixedUpdate() override {
        const float dt = engine::Time::deltaTime();
        vy = std::max(-80.0f, vy - 120.0f * dt);
        auto* cc = gameObject().getComponent<CharacterController>();
        cc->move(Vec3(0, vy, forward) * dt);
        if (cc->isGrounded()) vy = 0.0f;
        grounded.push_back(cc->isGrounded());
    }
};

TEST_F(Movement, GroundedOnFloorAndNotAfterTheEdge) {
    box("Floor", {0, -0.5f, 0}, {4, 1, 4}, false);  // top at y = 0, ends at z = 2
    auto& cc = runner({0, 0.5f, 0});
    auto& walker = cc.gameObject().addComponent<Walker>();

    frames(10);  // z = 1: still on the floor
    EXPECT_TRUE(cc.isGrounded());
    EXPECT_NEAR(cc.transform().position().y, 0.5f, 1e-3f);
    for (bool g : walker.grounded) EXPECT_TRUE(g);

    frames(14);  // z = 2.4: the back edge (z - 0.25) has left the floor
    EXPECT_FALSE(cc.isGrounded());
    EXPECT_LT(cc.transform().position().y, 0.5f);
}

TEST_F(Movement, GroundedAfterFallingOntoFloor) {
    box("Floor", {0, -0.5f, 0}, {10, 1, 40}, false);
    auto& cc = runner({0, 5, 0});
    auto& walker = cc.gameObject().addComponent<Walker>();
    walker.forward = 0.0f;
    frames(5);
    EXPECT_FALSE(cc.isGrounded());
    frames(30);
    EXPECT_TRUE(cc.isGrounded());
    EXPECT_NEAR(cc.transform().position().y, 0.5f, 1e-3f);
}

TEST_F(Movement, WallsUnderAParentTurnedQuarterWaySwapExtents) {
    GameObject& piece = world.createObject("Piece");
    piece.transform().setPosition({0, 0, 10});
    piece.transform().setEulerAngles({0, 90, 0});
    GameObject& wall = world.createObject("Wall", &piece);
    wall.transform().setLocalPosition({0, 0.5f, 0});
    auto& c = wall.addComponent<Collider>();
    c.setSize({8, 2, 1});  // 8 wide along the piece's x, which now points along -z

    const engine::Aabb b = c.bounds();
    EXPECT_NEAR(b.min.x, -0.5f, 1e-4f);
    EXPECT_NEAR(b.max.x, 0.5f, 1e-4f);
    EXPECT_NEAR(b.min.z, 6.0f, 1e-4f);
    EXPECT_NEAR(b.max.z, 14.0f, 1e-4f);

    auto& cc = runner({3, 0.5f, 10});
    cc.move({-5, 0, 0});
    EXPECT_NEAR(cc.transform().position().x, 0.75f, 1e-4f);
}

// Rigid bodies: one second of fixed steps from rest at y = 10, nothing below.
struct FallCase {
    const char* name;
    bool useGravity, isKinematic;
    Vec3 velocity;
    float expectedY, expectedZ;
};

class RigidBodyMotion : public Movement, public testing::WithParamInterface<FallCase> {};

TEST_P(RigidBodyMotion, IntegratesEachStep) {
    const FallCase& p = GetParam();
    GameObject& o = world.createObject("Body");
    o.transform().setPosition({0, 10, 0});
    auto& rb = o.addComponent<RigidBody>();
    rb.useGravity = p.useGravity;
    rb.isKinematic = p.isKinematic;
    rb.velocity = p.velocity;
    frames(50);
    // Semi-implicit Euler: after n steps y = 10 - g·dt²·n(n+1)/2.
    EXPECT_NEAR(o.transform().position().y, p.expectedY, 1e-3f);
    EXPECT_NEAR(o.transform().position().z, p.expectedZ, 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(Physics, RigidBodyMotion,
                         testing::Values(FallCase{"Falls", true, false, {0, 0, 0}, 10 - 9.81f * 0.0004f * 1275, 0},
                                         FallCase{"NoGravityKeepsVelocity", false, false, {0, 0, 3}, 10, 3},
                                         FallCase{"KinematicStaysPut", true, true, {0, 0, 3}, 10, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Movement, RigidBodyLandsOnFloorAndRests) {
    box("Floor", {0, -0.5f, 0}, {10, 1, 10}, false);
    GameObject& crate = world.createObject("Crate");
    crate.transform().setPosition({0, 3, 0});
    crate.addComponent<Collider>();  // 1-unit cube: rests with its centre at 0.5
    auto& rb = crate.addComponent<RigidBody>();
    frames(100);
    EXPECT_NEAR(crate.transform().position().y, 0.5f, 1e-3f);
    EXPECT_NEAR(rb.velocity.y, 0.0f, 0.25f);  // at most one step of gravity
}

// The crash: a handler adds a rigid body to the runner, which then falls through the
// trigger and lands on the solid floor below.
TEST_F(Movement, RunnerGivenRigidBodyAtCrashFallsAndLands) {
    box("Floor", {0, -10.5f, 0}, {10, 1, 10}, false);  // top at y = -10
    auto& cc = runner({0, 0.5f, 0});
    box("Ground", {0, 0.5f, 2}, {4, 1, 1}, true, "Ground");
    struct Crash : engine::Component {
        void onTriggerEnter(Collider& other) override {
            if (other.gameObject().compareTag("Ground") && !gameObject().getComponent<RigidBody>())
                gameObject().addComponent<RigidBody>();
        }
    };
    cc.gameObject().addComponent<Crash>();
    cc.move({0, 0, 2});  // swept into the trigger at the next step
    frames(1);
    ASSERT_NE(cc.gameObject().getComponent<RigidBody>(), nullptr);
    const float yAtCrash = cc.transform().position().y;
    frames(10);
    EXPECT_LT(cc.transform().position().y, yAtCrash - 0.1f);
    frames(200);
    EXPECT_NEAR(cc.transform().position().y, -9.5f, 1e-3f);
}

}  // namespace
}  // namespace physics_test
