/*
 * Checks when passed obstacles are hidden, and that what an obstacle draws agrees with the volume
 * that kills. The first fixture places a wagon ahead of the camera with a cleaning child and lets
 * time pass. The second builds a single obstacle, collects the bounds of its shapes and of its one
 * collider, and compares the boxes without running a frame.
 */
#include <gtest/gtest.h>

#include "content/track/Obstacles.h"
#include "engine/render/MeshRenderer.h"
#include "tests/track/TrackFixture.h"
#include "track/DestroyObstacle.h"

namespace track_test {
namespace {

class Obstacles : public TrackFixture {
protected:
    Obstacles() {
        world.beginBuild();
        obstacle = &world.createObject("Wagon");
        obstacle->transform().setPosition({0, 0, 50});
        // The component sits on a child, yet the object the tests expect to be hidden is its
        // parent.
        world.createObject("CleanUp", obstacle).addComponent<DestroyObstacle>();
        world.endBuild();
        frames(1);
    }
    GameObject* obstacle = nullptr;
};

TEST_F(Obstacles, AheadOfTheCameraStaysAndBehindItIsHiddenAtTheNextCheck) {
    seconds(3);
    EXPECT_TRUE(obstacle->activeSelf());
    seconds(0.5f);
    // The camera passes the wagon at 3.5 seconds, between two checks a second apart. It is still
    // shown at 3.9 and gone at 4.1, after the check at 4.
    camera->transform().setPosition({0, 0, 51});
    seconds(0.4f);
    EXPECT_TRUE(obstacle->activeSelf());
    seconds(0.2f);
    EXPECT_FALSE(obstacle->activeSelf());
}

TEST_F(Obstacles, ShownAgainItWaitsAFullSecondBeforeItsFirstCheck) {
    camera->transform().setPosition({0, 0, 51});
    seconds(1.05f);
    ASSERT_FALSE(obstacle->activeSelf());
    seconds(0.5f);
    obstacle->setActive(true);  // the patch switch
    // Shown again about 1.55 seconds in, it would vanish near 2 if the old rhythm went on. Still
    // being there 0.9 seconds later proves that the wait began anew.
    seconds(0.9f);
    EXPECT_TRUE(obstacle->activeSelf());
    seconds(0.2f);
    EXPECT_FALSE(obstacle->activeSelf());
}

// One obstacle built alone, with what it draws and what it kills with.
class BuiltObstacle : public TrackFixture {
protected:
    template <typename Build>
    void build(Build make) {
        world.beginBuild();
        GameObject& root = world.createObject("Root");
        make(root);
        world.endBuild();
        std::vector<engine::MeshRenderer*> shapes;
        root.getComponentsInChildren(shapes);
        for (const engine::MeshRenderer* r : shapes) {
            engine::Aabb box;
            r->worldBounds(box.min, box.max);
            drawn.push_back(box);
        }
        std::vector<engine::Collider*> colliders;
        root.getComponentsInChildren(colliders);
        // A failed ASSERT leaves just this helper; the calling test goes on with hit unchanged.
        ASSERT_EQ(colliders.size(), 1u);
        hit = colliders[0]->bounds();
    }
    float drawnTop() const {
        // Starting from 0 means that shapes wholly below the road count as road height.
        float top = 0;
        for (const engine::Aabb& b : drawn) top = std::max(top, b.max.y);
        return top;
    }
    bool drawnAt(const Vec3& p) const {
        for (const engine::Aabb& b : drawn)
            if (glm::all(glm::greaterThanEqual(p, b.min)) && glm::all(glm::lessThanEqual(p, b.max))) return true;
        return false;
    }
    std::vector<engine::Aabb> drawn;
    engine::Aabb hit;
};

// Marks flat on the road (a shadow) may lie in the gap; nothing standing may.
constexpr float kRoadMark = 0.05f;

TEST_F(BuiltObstacle, GateLeavesItsGapOpenUnderALowBeamAndStandsToTheTopOfItsBoard) {
    for (float width : {content::track::kLaneWidth, 12.0f}) {
        SCOPED_TRACE(width);
        // build appends to drawn, so the shapes of the previous width have to go first.
        drawn.clear();
        build([&](GameObject& root) { content::track::hurdle(root, {0, 0, 0}, width); });
        // The space under the trap: as wide and deep as the collider, from just above road marks
        // up to its lower edge.
        const engine::Aabb gap{{hit.min.x, kRoadMark, hit.min.z}, {hit.max.x, hit.min.y, hit.max.z}};
        // Starts at the trap's top, so if nothing at all is drawn over the gap the comparison with
        // its lower edge fails.
        float lowestOverGap = hit.max.y;
        for (const engine::Aabb& b : drawn) {
            EXPECT_FALSE(b.overlaps(gap)) << "a shape from " << b.min.x << "," << b.min.y << " to " << b.max.x
                                          << "," << b.max.y << " stands in the gap";
            // Overlap is tested in x alone, with strict comparisons, so posts that merely touch
            // the gap's sides do not count as the beam.
            const bool overGap = b.min.x < gap.max.x && gap.min.x < b.max.x && b.min.y > kRoadMark;
            if (overGap) lowestOverGap = std::min(lowestOverGap, b.min.y);
        }
        EXPECT_NEAR(lowestOverGap, hit.min.y, 1e-4f);
        EXPECT_NEAR(drawnTop(), hit.max.y, 1e-4f);
    }
}

TEST_F(BuiltObstacle, FenceIsSolidFromTheRoadUpAndNoTallerThanItsTrap) {
    build([](GameObject& root) { content::track::fence(root, {0, 0, 0}); });
    EXPECT_LE(drawnTop(), hit.max.y + 1e-4f);
    const float z = hit.center().z;
    // Samples the middle of the trap's depth every 0.25 units across, starting 0.05 in from the
    // edge, at three heights; each point must lie inside some drawn box.
    for (float x = hit.min.x + 0.05f; x < hit.max.x; x += 0.25f)
        for (float y : {0.05f, 0.6f, 1.1f}) EXPECT_TRUE(drawnAt({x, y, z})) << "see-through at " << x << "," << y;
}

}  // namespace
}  // namespace track_test
