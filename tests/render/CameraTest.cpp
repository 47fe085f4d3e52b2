/*
 * Checks which camera is picked as active or main, and where world points land on the screen.
 * Camera::active() and Camera::main() are static and take no world, so cameras have to drop out of
 * the choice when they are disabled, deactivated or destroyed.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"

namespace {

using namespace engine;

Camera& cameraOn(World& world, const char* tag, float depth) {
    GameObject& o = world.createObject("camera");
    o.setTag(tag);
    Camera& c = o.addComponent<Camera>();
    c.depth = depth;
    return c;
}

TEST(Camera, ActiveIsHighestDepthThenMainTag) {
    World world;
    // Holds only if cameras from tests that ran earlier are gone from the shared lookup.
    EXPECT_EQ(Camera::active(), nullptr);
    Camera& low = cameraOn(world, "Untagged", 0);
    Camera& tagged = cameraOn(world, "MainCamera", 1);
    Camera& high = cameraOn(world, "Untagged", 2);
    EXPECT_EQ(Camera::active(), &high);
    EXPECT_EQ(Camera::main(), &tagged);
    high.setEnabled(false);
    EXPECT_EQ(Camera::active(), &tagged);
    // With high disabled, the other two now tie at depth 0 and the tag decides, although low was
    // created first.
    tagged.depth = 0;
    low.depth = 0;
    EXPECT_EQ(Camera::active(), &tagged) << "equal depth prefers the main camera";
    tagged.gameObject().setActive(false);
    EXPECT_EQ(Camera::active(), &low);
    EXPECT_EQ(Camera::main(), &low) << "no main camera: the active one";
}

TEST(Camera, DestroyedCameraIsForgotten) {
    World world;
    Camera& c = cameraOn(world, "MainCamera", 0);
    world.destroy(c.gameObject());
    // The frame gives the requested destruction a chance to happen before the lookup is checked.
    world.frame(1.0f / 60);
    EXPECT_EQ(Camera::active(), nullptr);
}

TEST(Camera, WorldToScreenFollowsTheLeftHandedAxes) {
    World world;
    Camera& c = cameraOn(world, "MainCamera", 0);
    const Vec2 screen{200, 100};
    // A point straight ahead lands in the middle of 200 by 100, and z carries its distance of 10.
    const Vec3 ahead = c.worldToScreenPoint({0, 0, 10}, screen);
    EXPECT_NEAR(ahead.x, 100, 1e-3f);
    EXPECT_NEAR(ahead.y, 50, 1e-3f);
    EXPECT_NEAR(ahead.z, 10, 1e-3f);
    EXPECT_GT(c.worldToScreenPoint({1, 0, 10}, screen).x, 100) << "+x is on the right";
    EXPECT_GT(c.worldToScreenPoint({0, 1, 10}, screen).y, 50) << "+y is up";
    c.transform().setEulerAngles({0, 90, 0});
    EXPECT_NEAR(c.worldToScreenPoint({10, 0, 0}, screen).x, 100, 1e-3f) << "yaw +90 looks down +x";
}

}  // namespace
