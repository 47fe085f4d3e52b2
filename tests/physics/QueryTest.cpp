/*
 * Tests box overlap and ray queries of the physics world, first on a few boxes with results worked
 * out by hand, then on hundreds of random ones against a plain scan. The hand-made scenes settle
 * the edge rules: touching faces, triggers, inactive objects, range limits and very large boxes.
 * The random test changes the boxes in many ways and runs a frame before it compares, so it covers
 * queries made after a step, not right after a change.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <random>

#include "tests/physics/PhysicsScene.h"
#include "tests/support/Numbered.h"

namespace physics_test {
namespace {

class Queries : public PhysicsScene {};

TEST_F(Queries, OverlapBoxFindsSolidsAndTriggersOfActiveObjectsOnly) {
    Collider& solid = box("Solid", {0, 0, 0}, {1, 1, 1}, false);
    Collider& trigger = box("Trigger", {1.2f, 0, 0}, {1, 1, 1}, true);
    box("Far", {10, 0, 0}, {1, 1, 1}, true);
    // Its box spans x from 0 to 1, well inside the query, so only the inactive object keeps it
    // out.
    box("Hidden", {0.5f, 0, 0}, {1, 1, 1}, true).gameObject().setActive(false);
    box("Touching", {2.2f, 0, 0}, {1, 1, 1}, true);  // face at x = 1.7 only touches the query
    std::vector<Collider*> found;

    EXPECT_EQ(world.physics().overlapBox({-1, -1, -1}, {1.7f, 1, 1}, found), 2u);
    EXPECT_EQ(found, (std::vector<Collider*>{&solid, &trigger}));
}

TEST_F(Queries, RaycastReturnsNearestHit) {
    box("Near", {0, 0, 5}, {2, 2, 1}, true);
    box("Wall", {0, 0, 8}, {2, 2, 1}, false);
    box("Behind", {0, 0, -5}, {2, 2, 1}, false);
    runner({0, 0, 0});  // the ray starts inside it

    // The direction has length 2, yet the distance is 4.5, the near face at 5 - 0.5: distances are
    // in world units, not multiples of the given vector.
    auto hit = world.physics().raycast({0, 0, 0}, {0, 0, 2}, 100);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->collider->gameObject().name(), "Near");
    EXPECT_FLOAT_EQ(hit->distance, 4.5f);
    EXPECT_FLOAT_EQ(hit->point.z, 4.5f);
    EXPECT_EQ(hit->normal, Vec3(0, 0, -1));

    // The last argument leaves triggers out, so the ray passes through Near and reaches the solid
    // wall.
    hit = world.physics().raycast({0, 0, 0}, {0, 0, 1}, 100, false);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->collider->gameObject().name(), "Wall");

    // The nearest face is 4.5 away, beyond the limit of 4. The next ray runs at y = 5, above box
    // tops at y = 1.
    EXPECT_FALSE(world.physics().raycast({0, 0, 0}, {0, 0, 1}, 4.0f));
    EXPECT_FALSE(world.physics().raycast({0, 5, 0}, {0, 0, 1}, 100));
}

TEST_F(Queries, RaycastFindsLongGroundAndFarBoxes) {
    box("Ground", {0, -0.5f, 1000}, {10, 1, 2000}, false);  // too big for the grid cells
    box("Far", {0, 3, 3000}, {1, 1, 1}, false);

    // Hits the ground 300 units from its centre, so a box listed only near its centre would be
    // missed.
    auto down = world.physics().raycast({0, 2, 700}, {0, -1, 0}, 10);
    ASSERT_TRUE(down);
    EXPECT_EQ(down->collider->gameObject().name(), "Ground");
    EXPECT_FLOAT_EQ(down->distance, 2.0f);

    // Longer than the grid walks: every box is tested instead.
    auto ahead = world.physics().raycast({0, 3, 0}, {0, 0, 1}, 1e9f);
    ASSERT_TRUE(ahead);
    EXPECT_EQ(ahead->collider->gameObject().name(), "Far");
}

// The grid must agree with a plain scan of every box, also after boxes move across cells
// (on their own or with a parent that moves or turns), turn in place, grow past the cell
// limit and go away.
TEST_F(Queries, GridAgreesWithFullScanAfterMoves) {
    // A fixed seed repeats the same layout on each run with the same standard library, so a
    // failure can be reproduced.
    std::mt19937 rng(7);
    std::uniform_real_distribution<float> coord(-60, 60), extent(0.2f, 12);
    std::vector<Collider*> all;
    for (int i = 0; i < 300; ++i)
        all.push_back(&box(test_support::numbered("B", i), {coord(rng), coord(rng) * 0.2f, coord(rng)},
                           {extent(rng), extent(rng), extent(rng)}, i % 2 == 0));
    std::vector<GameObject*> carriers;
    for (int i = 0; i < 5; ++i) carriers.push_back(&world.createObject("Carrier"));
    // Takes boxes 5, 12, 19 and so on, spread over all five carriers. Their world bounds then
    // change without a call on the box itself.
    for (size_t i = 5; i < all.size(); i += 7) all[i]->transform().setParent(&carriers[i % 5]->transform());
    auto shuffle = [&] {
        // The different strides overlap, so some boxes get several changes in one round: box 12 is
        // moved and has a carrier, box 22 is turned and switched on or off.
        for (size_t i = 0; i < all.size(); i += 3) all[i]->transform().setPosition({coord(rng), 0, coord(rng)});
        for (size_t i = 4; i < all.size(); i += 9) all[i]->transform().rotate(engine::kUp, coord(rng));  // in place
        for (GameObject* c : carriers) {
            c->transform().setPosition({coord(rng), 0, coord(rng)});
            c->transform().rotate(engine::kUp, 90);
        }
        for (size_t i = 1; i < all.size(); i += 50) all[i]->setSize({80, 4, 80});
        // Flips the state, so boxes hidden in the first round return in the second and must be
        // found again.
        for (size_t i = 2; i < all.size(); i += 20) all[i]->gameObject().setActive(!all[i]->gameObject().activeSelf());
    };
    auto check = [&] {
        for (int q = 0; q < 40; ++q) {
            const Vec3 lo{coord(rng), coord(rng) * 0.2f, coord(rng)};
            const Vec3 hi = lo + Vec3(extent(rng) * 2, extent(rng), extent(rng) * 2);
            std::vector<Collider*> found, expected;
            world.physics().overlapBox(lo, hi, found);
            for (Collider* c : all)
                if (c->registered() && c->bounds().overlaps({lo, hi})) expected.push_back(c);
            // The order of results does not matter here, so both lists are sorted by pointer. A
            // box reported twice still fails, since sorting keeps duplicates.
            std::sort(found.begin(), found.end());
            std::sort(expected.begin(), expected.end());
            ASSERT_EQ(found, expected) << "query " << q;
        }
    };
    frames(1);
    check();
    for (int round = 0; round < 3; ++round) {
        shuffle();
        frames(1);
        check();
    }
}

}  // namespace
}  // namespace physics_test
