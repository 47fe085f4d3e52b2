/*
 * Checks the small components that move, turn, show or remove track objects, against positions
 * worked out by hand. Most tests build one object through mover, set its fields and then advance
 * with steps, whose fixed 0.02 seconds makes 50 steps one second. The tests of timed hiding and of
 * removal use the fixture's seconds and frames instead. Fields have to be set before the first
 * step, because components may act on them there.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "tests/track/TrackFixture.h"
#include "track/DestroyOnStart.h"
#include "track/LookAtCamera.h"
#include "track/RotationScript.h"
#include "track/SimpleTranslation.h"
#include "track/StartGate.h"
#include "track/TranslationScript.h"
#include "track/_RotateCamera.h"

namespace track_test {
namespace {

constexpr float kStep = 0.02f;  // one fixed step per frame

class Movers : public TrackFixture {
protected:
    template <class T>
    T& mover(const Vec3& at, GameObject* parent = nullptr) {
        // Returns without running a frame, so the caller can still set the component's fields
        // before it first runs. The position is local, and so relates to the parent when one is
        // given.
        world.beginBuild();
        GameObject& o = world.createObject("Mover", parent);
        o.transform().setLocalPosition(at);
        T& t = o.addComponent<T>();
        world.endBuild();
        return t;
    }
    void steps(int n) {
        for (int i = 0; i < n; ++i) world.frame(kStep);
    }
};

// The fields up to steps are what the swing is given; radius, counter, directionAfter and local
// are what it must show after that many steps.
struct SwingCase {
    const char* name;
    float speed, distance, angle;
    int direction;
    bool translate;
    int steps;
    float radius;
    int counter, directionAfter;
    Vec3 local;  // from a start at (1, 2, 3)
};

class Swing : public Movers, public testing::WithParamInterface<SwingCase> {};

TEST_P(Swing, StepsTheRadiusAndPlacesAlongTheReversedAngle) {
    const SwingCase& c = GetParam();
    auto& t = mover<TranslationScript>({1, 2, 3});
    t.speed = c.speed;
    t.distance = c.distance;
    t.angle = c.angle;
    t.direction = c.direction;
    t.translate = c.translate;
    // Left on, it could replace the direction the case asks for.
    t.randomDirection = false;
    steps(c.steps);
    EXPECT_NEAR(t.radius, c.radius, 1e-5f);
    EXPECT_EQ(t.counter, c.counter);
    EXPECT_EQ(t.direction, c.directionAfter);
    // The place is the start plus the radius along the negated angle. With radius 0.25 and angle
    // 90 the y goes from 2 to 1.75; with radius -1 and angle 0 the x goes from 1 to 0.
    const Vec3 p = t.transform().localPosition();
    EXPECT_NEAR(p.x, c.local.x, 1e-5f);
    EXPECT_NEAR(p.y, c.local.y, 1e-5f);
    EXPECT_NEAR(p.z, c.local.z, 1e-5f);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Swing,
    testing::Values(
        // 75 / 300 = 0.25 per step; the turn's own step still uses radius -1.
        SwingCase{"TurnsAtTheFourthStep", 75, 1, 0, -1, true, 4, -1.0f, 1, 1, {0, 2, 3}},
        SwingCase{"ComesBackAfterTheTurn", 75, 1, 0, -1, true, 6, -0.5f, 1, 1, {0.5f, 2, 3}},
        SwingCase{"PositiveAngleMovesDownFirst", 75, 1, 90, 1, true, 1, 0.25f, 0, 1, {1, 1.75f, 3}},
        SwingCase{"DefaultSpeedIsASixthOfAUnitPerSecond", 3, 1, 0, 1, true, 50, 0.5f, 0, 1, {1.5f, 2, 3}},
        SwingCase{"StandsStillUntilTold", 75, 1, 0, -1, false, 10, 0, 0, -1, {1, 2, 3}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Movers, SwingWithRandomDirectionGoesEitherWay) {
    int reversed = 0;
    for (int i = 0; i < 60; ++i) {
        auto& t = mover<TranslationScript>({0, 0, 0});
        steps(1);
        reversed += t.direction == 1;
    }
    // An even chance over 60 swings gives 30 with a deviation of just under 4, so 12 is about
    // three deviations.
    EXPECT_NEAR(reversed, 30, 12);
}

TEST_F(Movers, BlinkingSwingShowsOnlyTheSwingAfterEverySixthTurn) {
    world.beginBuild();
    GameObject& o = world.createObject("Blinker");
    auto& renderer = o.addComponent<engine::MeshRenderer>(engine::meshes::box(), engine::Material{});
    auto& t = o.addComponent<TranslationScript>();
    t.speed = 300;  // a unit per step: a turn every other step
    t.translate = true;
    t.randomDirection = false;
    t.startFromBeginning = true;
    world.endBuild();
    std::vector<bool> shownAfterTurn;
    int lastCounter = 0;
    // The limit of 30 steps ends the loop even if the swing stops turning; 13 turns at one every
    // other step fit within it.
    for (int i = 0; i < 30 && t.counter < 13; ++i) {
        steps(1);
        // Visibility is noted just when the counter changes, giving one entry per turn.
        if (t.counter != lastCounter) shownAfterTurn.push_back(renderer.enabled());
        lastCounter = t.counter;
    }
    ASSERT_EQ(shownAfterTurn.size(), 13u);
    // Turns 6 and 12 must show the renderer and the other eleven must hide it, including 13, which
    // proves it is hidden again after the second showing.
    for (size_t turn = 1; turn <= 13; ++turn) EXPECT_EQ(shownAfterTurn[turn - 1], turn % 6 == 0) << turn;
}

TEST_F(Movers, SpinnerTurnsItsDegreesAboutItsOwnZOnlyWhenSet) {
    auto& r = mover<RotationScript>({0, 0, 0});
    r.speed = 5;
    steps(10);
    EXPECT_EQ(r.transform().rotation(), engine::Quat(1, 0, 0, 0));
    r.rotate = true;
    steps(10);
    // The speed counts per step, not per second: 10 steps of 5 degrees make 50.
    EXPECT_NEAR(r.transform().eulerAngles().z, 50, 1e-3f);
    // A turn about the object's own z axis leaves forward where it was; a turn about another axis
    // would tilt it.
    EXPECT_NEAR(r.transform().forward().z, 1, 1e-5f);
}

TEST_F(Movers, SimpleTranslationMovesAtItsVelocity) {
    auto& s = mover<SimpleTranslation>({1, 0, 0});
    s.direction = {0, 0, 2};
    s.speed = 3;
    steps(50);
    // The direction's length counts: 2 times 3 over one second is 6, where a normalized direction
    // would give 3.
    EXPECT_NEAR(s.transform().position().z, 6, 1e-3f);
    EXPECT_NEAR(s.transform().position().x, 1, 1e-5f);
}

TEST_F(Movers, LookAtCameraOnceKeepsItsFacingWhileTheCameraMoves) {
    camera->transform().setPosition({0, 0, -10});
    auto& once = mover<LookAtCamera>({0, 0, 10});
    once.lookOnlyOnAwake = true;
    auto& always = mover<LookAtCamera>({0, 0, 10});
    steps(1);
    EXPECT_NEAR(once.transform().forward().z, -1, 1e-5f);
    // Now straight along x from both objects, so one that still follows must face +x while the
    // other keeps facing -z.
    camera->transform().setPosition({20, 0, 10});
    steps(1);
    EXPECT_NEAR(once.transform().forward().z, -1, 1e-5f);
    EXPECT_NEAR(always.transform().forward().x, 1, 1e-5f);
    EXPECT_NEAR(always.transform().up().y, 1, 1e-5f);
}

TEST_F(Movers, RotateCameraCirclesItsPointAboutWorldUp) {
    world.beginBuild();
    GameObject& centre = world.createObject("Point");
    centre.transform().setPosition({5, 0, 5});
    world.endBuild();
    auto& r = mover<_RotateCamera>({5, 3, -5});
    r._point = &centre.transform();
    r._rotateSpeed = 90;
    steps(50);  // one second: a quarter turn
    const Vec3 p = r.transform().position();
    EXPECT_NEAR(glm::length(Vec3(p.x - 5, 0, p.z - 5)), 10, 1e-3f);
    EXPECT_NEAR(p.y, 3, 1e-4f);
    // The start is 10 units from the point along z, so after a quarter turn the whole distance
    // lies along x. The absolute value accepts either sense of rotation.
    EXPECT_NEAR(std::abs(p.x - 5), 10, 1e-3f);
}

TEST_F(Movers, StartGateShowsItsParentForTenSecondsPerActivation) {
    world.beginBuild();
    GameObject& arch = world.createObject("Arch");
    // Both objects are hidden while being built, so the gate's first activation comes after it has
    // its parent and its time can be counted from there.
    arch.setActive(false);
    GameObject& gate = world.createObject("Gate");
    gate.setActive(false);
    gate.addComponent<StartGate>();
    gate.setParent(&arch);
    world.endBuild();
    arch.setActive(true);
    gate.setActive(true);
    EXPECT_TRUE(arch.activeSelf());
    seconds(5);
    // Hiding the gate does not call off the hide already due at 10 seconds. The arch is still
    // shown at 9.9 and hidden at 10.1.
    gate.setActive(false);
    gate.setActive(true);  // a second activation schedules its own hide
    seconds(4.9f);
    EXPECT_TRUE(arch.activeSelf());
    seconds(0.2f);
    EXPECT_FALSE(arch.activeSelf());
    // Shown again at 10.1 seconds, the arch is hidden by the second activation's own timer, due at
    // 5 + 10 = 15 and checked at 15.1.
    arch.setActive(true);
    seconds(5);
    EXPECT_FALSE(arch.activeSelf());
}

TEST_F(Movers, DestroyOnStartRemovesItsObject) {
    auto& d = mover<DestroyOnStart>({0, 0, 0});
    // Copied out first, since the component and its object are gone after the frame.
    const auto id = d.gameObject().id();
    frames(1);
    EXPECT_FALSE(world.isAlive(id));
}

}  // namespace
}  // namespace track_test
