/*
 * Checks the track's building blocks by probing their geometry in a test world. The fixture builds
 * each platform template once at the same spot and hides it; a test then shows one platform at a
 * time, reads its child objects and casts rays or compares points with collider boxes. Coin packs
 * are laid at the platform's own spawners and every coin is checked for road below and hazards
 * around it. Power-up templates are measured by their collider boxes, and a last test runs a whole
 * built track for a short while.
 */
#include <gtest/gtest.h>

#include <set>

#include "content/track/CoinPacks.h"
#include "content/track/Platforms.h"
#include "content/track/PowerUps.h"
#include "content/track/Track.h"
#include "content/track/TrackLayout.h"
#include "engine/core/Scene.h"
#include "engine/physics/PhysicsWorld.h"
#include "runner/SwipeEnableDisable.h"
#include "runner/TilteControlDisable.h"
#include "tests/track/TrackFixture.h"
#include "track/BlockScript.h"
#include "track/DestroyPowerUp.h"
#include "track/TrunPatchesOnScript.h"

namespace track_test {
namespace {

namespace ct = content::track;

// Looks at the tag of the collider's own object only, so a collider on an untagged child of a
// tagged hazard does not count.
bool isHazard(const engine::Collider& c) {
    return c.gameObject().compareTag("Trap") || c.gameObject().compareTag("Hurdles");
}

// Strict on every axis: a point lying on a face counts as outside, so merely touching a hazard's
// box is allowed.
bool inside(const engine::Aabb& box, const Vec3& p) {
    return glm::all(glm::greaterThan(p, box.min)) && glm::all(glm::lessThan(p, box.max));
}

// Each template built once at the origin, shown, with its colliders registered.
class Templates : public TrackFixture {
protected:
    Templates() {
        test_support::allowMissingLinks({"ObjectPoolingManager"});  // the platforms without the coin pools
        world.beginBuild();
        for (const engine::Prefab& p : ct::platformTemplates()) {
            GameObject& root = world.instantiate(p, {0, 0, 0}, {1, 0, 0, 0});
            roots.push_back(&root);
        }
        world.endBuild();
        // The platforms all overlap at the origin, so they start hidden; a ray cast before only()
        // has picked one would find none of them.
        for (GameObject* r : roots) r->setActive(false);
    }

    // Shows only `root`, so physics queries see it alone.
    void only(GameObject& root) {
        // Hides the others in the same pass, then runs one frame so the world has updated with the
        // new visibility before the caller queries it.
        for (GameObject* r : roots) r->setActive(r == &root);
        frames(1);
    }
    std::vector<engine::Collider*> colliders(const GameObject& root) const {
        std::vector<engine::Collider*> out;
        root.getComponentsInChildren(out);
        return out;
    }
    // For p at height 0 the ray runs from y 3 down to y -1, and the hit must be within 0.001 of y
    // 0. Road covered by something higher therefore fails as surely as a gap does.
    bool floorBelow(const Vec3& p) {
        auto hit = world.physics().raycast(p + Vec3(0, 3, 0), {0, -1, 0}, 4.0f, false);
        return hit && std::abs(hit->point.y) < 1e-3f;
    }
    // Compares with each collider's bounding box rather than its exact shape, and needs no ray.
    bool inHazard(const GameObject& root, const Vec3& p) const {
        for (engine::Collider* c : colliders(root))
            if (isHazard(*c) && inside(c->bounds(), p)) return true;
        return false;
    }
    // Every coin of `pack` laid at `spawner`: on the road and in no hazard.
    void expectPackFits(GameObject& root, const engine::Prefab& pack, const engine::Transform& spawner) {
        // Only direct children of the pack are taken as coins. The road is looked for at height 0
        // whatever the coin's height, while the hazard check uses its real position, so a coin
        // arching over an obstacle passes if it clears the box.
        GameObject& laid = world.instantiate(pack, spawner.position(), spawner.rotation());
        for (engine::Transform* coin : laid.transform().children()) {
            const Vec3 p = coin->position();
            // Just off the coin, so a ray down the seam of two floor boxes cannot miss both.
            EXPECT_TRUE(floorBelow({p.x, 0, p.z + 0.01f})) << root.name() << " " << pack.name << " at " << p.z;
            EXPECT_FALSE(inHazard(root, p)) << root.name() << " " << pack.name << " at " << p.x << "," << p.z;
        }
        world.destroy(laid);
    }

    std::vector<GameObject*> roots;
};

// Keyed by platform tag. The tests look tags up with at(), which throws on an unknown one, so a
// platform with a new tag needs an entry here. SecondPatch skips from Coin Spawner1 to Coin
// Spawner3.
const std::map<std::string, std::vector<std::string>> kSpawners{
    {"More", {"Coin Spawner", "Coin Spawner1", "Coin Spawner2"}},
    {"SecondPatch", {"Coin Spawner", "Coin Spawner1", "Coin Spawner3"}},
    {"Double", {"Coin Spawner", "Coin Spawner1"}},
    {"Untagged", {"Coin Spawner"}},
    {"Bridge", {"Coin Spawner"}},
};

TEST_F(Templates, AtLeastEightAcrossAllFiveLayoutsWithTheirChildren) {
    ASSERT_GE(roots.size(), 8u);
    std::set<std::string> tags;
    for (GameObject* root : roots) {
        ASSERT_EQ(kSpawners.count(root->tag()), 1u) << root->name();
        tags.insert(root->tag());
        for (const auto& name : kSpawners.at(root->tag()))
            EXPECT_NE(root->transform().find(name), nullptr) << root->name() << " " << name;
        const engine::Transform* end = root->transform().find("Spwan Point");
        ASSERT_NE(end, nullptr) << root->name();
        bool marker = false, checkpoint = false;
        for (engine::Transform* c : root->transform().children()) {
            marker |= c->gameObject().getComponent<DestroyPointOnPlatform>() != nullptr;
            checkpoint |= c->gameObject().compareTag("StartCollider") && c->position().z < 5;
        }
        EXPECT_TRUE(marker) << root->name();
        EXPECT_TRUE(checkpoint) << root->name();
    }
    // Each tag was found in kSpawners above, so five different ones mean no layout there is left
    // without a platform.
    EXPECT_EQ(tags.size(), 5u);
}

TEST_F(Templates, EveryPlatformStartsAndEndsOnRoadHeadingForward) {
    for (GameObject* root : roots) {
        only(*root);
        // The end probe is offset by the end point's x, so a bend that finishes to one side is
        // still checked across its own lanes, half a unit before its end.
        const Vec3 end = root->transform().find("Spwan Point")->position();
        for (float x : ct::kLaneX) {
            EXPECT_TRUE(floorBelow({x, 0, 0.5f})) << root->name();
            EXPECT_TRUE(floorBelow({end.x + x, 0, end.z - 0.5f})) << root->name();
        }
    }
}

TEST_F(Templates, BendsTurnBothWaysWithTriggersZonesAndAnEdgeToFallFrom) {
    int right = 0, left = 0;
    for (GameObject* root : roots) {
        std::vector<SwipeEnableDisable*> corners;
        root->getComponentsInChildren(corners, true);
        if (corners.empty()) continue;
        only(*root);
        ASSERT_EQ(corners.size(), 2u) << root->name();
        // The order in which the corners are found is taken as the order of travel: corners[0] has
        // to be the one the runner meets first. The second must carry a different tag.
        const std::string first = corners[0]->gameObject().tag();
        EXPECT_NE(first, corners[1]->gameObject().tag());
        (first == "Right" ? right : left) += 1;
        std::vector<TilteControlDisable*> zones;
        root->getComponentsInChildren(zones, true);
        EXPECT_GE(zones.size(), 2u);
        // Straight on past the first corner there is no road.
        const auto corner = corners[0]->gameObject().getComponent<engine::Collider>()->bounds();
        // If the corner's box ends at z 50, there must be road at z 52 and none at z 58.
        EXPECT_TRUE(floorBelow({0, 0, corner.max.z + 2})) << root->name();
        EXPECT_FALSE(floorBelow({0, 0, corner.max.z + 8})) << root->name();
        std::vector<TrunPatchesOnScript*> patches;
        root->getComponentsInChildren(patches, true);
        ASSERT_EQ(patches.size(), 1u);
        EXPECT_EQ(patches[0]->gameObject().tag(), "TurnPathOn");
        EXPECT_EQ(patches[0]->patches.size(), 2u);
    }
    EXPECT_GE(right, 2);
    EXPECT_GE(left, 2);
}

TEST_F(Templates, RegularPacksFitEverySpawnerOnRoadAndClearOfHazards) {
    const auto packs = ct::regularPacks();
    for (GameObject* root : roots) {
        only(*root);
        for (const auto& name : kSpawners.at(root->tag())) {
            const engine::Transform& at = *root->transform().find(name);
            // The first SecondPatch spawner and the Bridge spawner have packs of their own; every
            // other spawner must take each of the regular packs.
            if (root->tag() == "SecondPatch" && name == "Coin Spawner") {
                expectPackFits(*root, ct::secondPatchPack(), at);
            } else if (root->tag() == "Bridge") {
                expectPackFits(*root, ct::bridgePack(), at);
            } else {
                for (const auto& pack : packs) expectPackFits(*root, pack, at);
            }
        }
        frames(1);
    }
}

TEST_F(Templates, BlocksDescribeTheirWagonsAndKeepRowsOutOfThemEitherWayRound) {
    int blocks = 0;
    for (GameObject* root : roots) {
        std::vector<BlockScript*> found;
        root->getComponentsInChildren(found, true);
        if (found.empty()) continue;
        only(*root);
        for (BlockScript* b : found) {
            ++blocks;
            ASSERT_EQ(b->leftLaneItem.size(), b->rightLaneItem.size());
            // The centre lane may list more slots than the sides; the loop below covers only those
            // all three lanes have.
            ASSERT_LE(b->leftLaneItem.size(), b->centerLaneItem.size());
            const std::vector<ItemType>* lanes[] = {&b->leftLaneItem, &b->centerLaneItem, &b->rightLaneItem};
            for (size_t slot = 0; slot < b->leftLaneItem.size(); ++slot) {
                // Wagons stand in both side lanes or in neither, so swapping left and right
                // describes the same slot.
                EXPECT_EQ(b->leftLaneItem[slot] == ItemType::Train, b->rightLaneItem[slot] == ItemType::Train);
                for (int lane = 0; lane < 3; ++lane) {
                    const Vec3 start = b->slotStart(lane, static_cast<int>(slot));
                    const bool wagon = (*lanes[lane])[slot] == ItemType::Train;
                    // One point 10 units into the slot and 1.5 up decides whether a wagon really
                    // stands there, and it must agree with the list in both directions.
                    EXPECT_EQ(inHazard(*root, start + Vec3(0, 1.5f, 10)), wagon) << root->name() << " " << slot;
                    if (wagon) continue;
                    // In a lane without a wagon, the points 3, 9 and 15 units past the slot's
                    // start, at height 3, must be clear of hazards.
                    for (float k : {0.0f, 6.0f, 12.0f})
                        EXPECT_FALSE(inHazard(*root, start + Vec3(0, 3, 3 + k))) << root->name();
                }
            }
        }
    }
    // Without this the test would pass on platforms that hold no blocks at all.
    EXPECT_GE(blocks, 2);
}

TEST_F(Templates, PowerUpsAreThreeDistinctPickupsReachingDownToTheRoad) {
    std::set<std::string> tags;
    for (const engine::Prefab& p : ct::powerUpTemplates()) {
        // Made at height 8, so the box has to hang more than 7.5 units below the object to pass
        // the check on its lower edge.
        GameObject& made = world.instantiate(p, {0, 8, 0}, {1, 0, 0, 0});
        tags.insert(made.tag());
        const auto box = made.getComponent<engine::Collider>()->bounds();
        EXPECT_LT(box.min.y, 0.5f);
        EXPECT_GT(box.max.y, 2.0f);
        EXPECT_NE(made.getComponentInChildren<DestroyPowerUp>(), nullptr);
    }
    EXPECT_EQ(tags, (std::set<std::string>{"MagnetPower", "BoostPower", "Shield"}));
}

// Uses the plain fixture, so no template platforms stand at the origin to be hit by the ray.
TEST_F(TrackFixture, BuiltTrackGrowsSevenPlatformsAheadWithSparesAndGroundBelow) {
    world.beginBuild();
    content::Track track = content::buildTrack(world.activeScene());
    world.endBuild();
    seconds(1.5f);
    const auto& pool = track.platforms->activePaths;
    // Eleven platforms in the pool with seven showing leaves four hidden spares.
    ASSERT_EQ(pool.size(), 11u);
    int visible = 0;
    for (GameObject* p : pool) visible += p->activeSelf();
    EXPECT_EQ(visible, 7);
    EXPECT_EQ(track.ground->tag(), "Ground");
    // The runner's start is on the first platform; falling off anywhere lands in the ground.
    auto hit = world.physics().raycast({0, 3, 0.5f}, {0, -1, 0}, 5, false);
    ASSERT_TRUE(hit);
    EXPECT_NEAR(hit->point.y, 0, 1e-3f);
    std::vector<engine::Collider*> under;
    // A one-unit box 900 to the side, 5000 ahead and over 20 below the road: the ground must reach
    // that far out.
    world.physics().overlapBox({900, -23, 5000}, {901, -22, 5001}, under);
    EXPECT_TRUE(std::any_of(under.begin(), under.end(), [](auto* c) { return c->gameObject().compareTag("Ground"); }));
}

}  // namespace
}  // namespace track_test
