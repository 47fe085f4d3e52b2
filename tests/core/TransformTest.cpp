// Placement in the hierarchy, Euler angles and turning.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"

namespace {

using engine::eulerDegrees;
using engine::GameObject;
using engine::Quat;
using engine::toEulerDegrees;
using engine::Transform;
using engine::Vec3;

// Compares by the straight-line distance between the two points, not axis by axis, and a distance
// equal to the tolerance passes. Returning an AssertionResult lets a failed EXPECT_TRUE print both
// vectors.
testing::AssertionResult near(const Vec3& actual, const Vec3& expected, float tolerance = 1e-4f) {
    if (glm::distance(actual, expected) <= tolerance) return testing::AssertionSuccess();
    return testing::AssertionFailure() << "(" << actual.x << ", " << actual.y << ", " << actual.z << ") is not ("
                                       << expected.x << ", " << expected.y << ", " << expected.z << ")";
}

// Same rotation, whichever sign the quaternion carries.
bool sameRotation(const Quat& a, const Quat& b) { return std::abs(glm::dot(a, b)) > 1.0f - 1e-5f; }

float angleGap(float a, float b) {
    const float d = std::fmod(std::abs(a - b), 360.0f);
    return std::min(d, 360.0f - d);
}

// Each test gets a world of its own, and the transforms belong to that world's objects. Names need
// not be unique, so several tests make the same name again and again.
class Transforms : public ::testing::Test {
protected:
    Transform& make(const char* name, Transform* parent = nullptr) {
        return world.createObject(name, parent ? &parent->gameObject() : nullptr).transform();
    }
    engine::World world;
};

// Peeking has to work out the child's matrix through a parent that is itself out of date, without
// marking either as fresh.
TEST_F(Transforms, PeekingGivesTheWorldMatrixAndLeavesItStale) {
    Transform& parent = make("parent");
    Transform& child = make("child", &parent);
    parent.setPosition({1, 2, 3});
    parent.setLocalRotation(eulerDegrees({0, 90, 0}));
    child.setLocalPosition({0, 0, 2});
    child.setLocalScale({2, 2, 2});
    // Copied before localToWorld() runs below, since that call is what clears the stale mark.
    const engine::Mat4 peeked = child.peekLocalToWorld();
    EXPECT_TRUE(parent.stale());
    EXPECT_TRUE(child.stale());
    // Exact equality, with no tolerance: both ways of getting the matrix must give the same
    // floats.
    EXPECT_EQ(peeked, child.localToWorld());
    EXPECT_FALSE(child.stale());
    EXPECT_EQ(child.peekLocalToWorld(), child.localToWorld()) << "a fresh transform gives what it keeps";
}

// Follows one chain of three both ways: local values are composed down to world placement, then
// world values set on the leaf are turned back into local ones.
TEST_F(Transforms, ChildPlacementComposesWithItsParents) {
    Transform& root = make("root");
    Transform& mid = make("mid", &root);
    Transform& leaf = make("leaf", &mid);
    root.setPosition({1, 2, 3});
    root.setRotation(eulerDegrees(0, 90, 0));
    root.setLocalScale(Vec3(2.0f));
    mid.setLocalPosition({0, 0, 1});
    leaf.setLocalPosition({0, 1, 0});
    EXPECT_TRUE(near(mid.position(), {3, 2, 3}));  // +z turned to +x, doubled
    // The leaf's one unit up is doubled by the root's scale and untouched by the yaw, so y goes
    // from 2 to 4.
    EXPECT_TRUE(near(leaf.position(), {3, 4, 3}));
    EXPECT_TRUE(sameRotation(leaf.rotation(), eulerDegrees(0, 90, 0)));
    EXPECT_TRUE(near(leaf.lossyScale(), Vec3(2.0f)));

    // A cached child follows when an ancestor moves.
    root.setPosition({0, 0, 0});
    // The positions read above may have been cached, so moving the root has to invalidate the
    // grandchild too. The root's offset of (1, 2, 3) drops out of (3, 4, 3).
    EXPECT_TRUE(near(leaf.position(), {2, 2, 0}));

    leaf.setPosition({5, 5, 5});
    leaf.setRotation(eulerDegrees(0, 180, 0));
    EXPECT_TRUE(near(leaf.position(), {5, 5, 5}));
    EXPECT_TRUE(sameRotation(leaf.rotation(), eulerDegrees(0, 180, 0)));
    // World yaw 180 less the 90 inherited from the root leaves 90 as the local yaw.
    EXPECT_TRUE(sameRotation(leaf.localRotation(), eulerDegrees(0, 90, 0)));
    EXPECT_TRUE(near(root.inverseTransformPoint(root.transformPoint({1, 2, 3})), {1, 2, 3}));
}

// Runs the same placement through both modes of setParent, then checks that a parent cycle is
// refused.
TEST_F(Transforms, SetParentKeepsWorldPlacementUnlessTold) {
    Transform& parent = make("parent");
    parent.setPosition({10, 0, 0});
    parent.setRotation(eulerDegrees(0, 90, 0));
    for (bool stays : {true, false}) {
        SCOPED_TRACE(stays ? "world placement stays" : "local placement stays");
        Transform& t = make("t");
        t.setPosition({1, 2, 3});
        t.setRotation(eulerDegrees(0, 270, 0));
        t.setParent(&parent, stays);
        EXPECT_EQ(t.parent(), &parent);
        // A new child goes to the end of the parent's list.
        EXPECT_EQ(parent.child(parent.childCount() - 1), &t);
        if (stays) {
            EXPECT_TRUE(near(t.position(), {1, 2, 3}));
            EXPECT_TRUE(sameRotation(t.rotation(), eulerDegrees(0, 270, 0)));
        } else {
            EXPECT_TRUE(near(t.localPosition(), {1, 2, 3}));
            // The parent's yaw sends local z to +x and local x to -z, so (1, 2, 3) becomes (3, 2,
            // -1), and the parent's x of 10 is added.
            EXPECT_TRUE(near(t.position(), {13, 2, -1}));
        }
        const Vec3 before = t.position();
        // Without the second argument the world placement is kept, here on the way out of the
        // parent.
        t.setParent(nullptr);
        EXPECT_TRUE(near(t.position(), before));
    }
    // A parent cannot go under its own child.
    Transform& child = make("child", &parent);
    parent.setParent(&child);
    // The refused call changes nothing: the parent stays a root and the child stays under it.
    EXPECT_EQ(parent.parent(), nullptr);
    EXPECT_TRUE(child.isChildOf(parent));
}

// A path is matched one name per level, and siblings may share a name, so a search that fails
// under the first match must go on to the next sibling of that name.
TEST_F(Transforms, FindWalksNamesAndPaths) {
    Transform& root = make("root");
    Transform& a = make("a", &root);
    make("b", &root);
    Transform& deep = make("b", &a);  // a second "b", under "a"
    Transform& late = make("c", &make("a", &root));

    EXPECT_EQ(root.find("a"), &a);
    EXPECT_EQ(root.find("a/b"), &deep);
    EXPECT_EQ(root.find("a/c"), &late);  // the first "a" has no "c"; the second has
    EXPECT_EQ(root.find("c"), nullptr);  // a plain name looks at children only
    EXPECT_EQ(root.find("a/x"), nullptr);
    // The index counts among the children of its own parent, so the other "b" under the root plays
    // no part.
    EXPECT_EQ(deep.siblingIndex(), 0);
}

// Angles come back in the range 0 to 360, so a tilt of -5 returns as 355; angleGap treats the two
// as equal.
TEST(Euler, RoundTripsTheGamesHeadingsAndTilts) {
    const Vec3 tilts[] = {{0, 0, 0}, {5, 0, 0}, {-5, 0, 0}, {0, 0, 3}, {0, 0, -3}, {10, 0, -4}, {-20, 0, 15}};
    for (float yaw : {0.0f, 90.0f, 180.0f, 270.0f, 45.0f}) {
        for (const Vec3& tilt : tilts) {
            const Vec3 e{tilt.x, yaw + tilt.y, tilt.z};
            SCOPED_TRACE(testing::Message() << "euler " << e.x << " " << e.y << " " << e.z);
            const Vec3 back = toEulerDegrees(eulerDegrees(e));
            EXPECT_LT(angleGap(back.x, e.x), 1e-3f);
            EXPECT_LT(angleGap(back.y, e.y), 1e-3f);
            EXPECT_LT(angleGap(back.z, e.z), 1e-3f);
            for (float v : {back.x, back.y, back.z}) {
                EXPECT_GE(v, 0.0f);
                // Strictly below 360: a tiny negative angle that wraps and rounds up to 360 would
                // fail here.
                EXPECT_LT(v, 360.0f);
            }
            // Checks the rotation as a whole as well, since the three angles only mean something
            // in combination.
            EXPECT_TRUE(sameRotation(eulerDegrees(back), eulerDegrees(e)));
        }
    }
}

TEST(Euler, AxesFollowTheLeftHandedConvention) {
    EXPECT_TRUE(near(eulerDegrees(0, 90, 0) * engine::kForward, engine::kRight));  // yaw turns +z to +x
    EXPECT_LT((eulerDegrees(10, 0, 0) * engine::kForward).y, 0.0f);                // positive pitch looks down
    EXPECT_GT((eulerDegrees(0, 0, 10) * engine::kRight).y, 0.0f);                  // positive roll lifts +x
    // Applied z, then x, then y: the yaw does not tilt the pitch axis.
    EXPECT_TRUE(sameRotation(eulerDegrees(10, 90, 0), eulerDegrees(0, 90, 0) * eulerDegrees(10, 0, 0)));
    // Near the straight-down pitch the yaw survives.
    const Vec3 steep = toEulerDegrees(eulerDegrees(89.9f, 90, 0));
    // Compares rotations instead of angles, because close to 90 degrees of pitch yaw and roll turn
    // about nearly the same axis and small rounding shifts one into the other.
    EXPECT_TRUE(sameRotation(eulerDegrees(steep), eulerDegrees(89.9f, 90, 0)));
}

// The axis is given in world space, so turns add up about a fixed axis whatever the object's
// present heading.
TEST_F(Transforms, RotateTurnsAboutWorldAxes) {
    Transform& t = make("t");
    for (int i = 0; i < 4; ++i) t.rotate(engine::kUp, 90);
    EXPECT_LT(t.eulerAngles().y, 1e-3f);  // four quarter turns read as 0, not 359.99
    t.rotate(engine::kUp, 90);
    EXPECT_TRUE(near(t.forward(), engine::kRight));
    EXPECT_NEAR(t.eulerAngles().y, 90.0f, 1e-3f);
    // The object faces +x by now, so its forward is a world axis that the turn itself leaves in
    // place; only the roll changes.
    t.rotate(t.forward(), 30);  // a roll about its own forward axis
    EXPECT_TRUE(near(t.forward(), engine::kRight));
    EXPECT_NEAR(t.eulerAngles().z, 30.0f, 1e-3f);

    Transform& orbit = make("orbit");
    orbit.setPosition({5, 1, 0});
    orbit.rotateAround({0, 1, 0}, engine::kUp, 90);
    // Only the offset from the pivot turns: (5, 0, 0) goes to (0, 0, -5), and the pivot's height
    // of 1 is added back. The object's own heading turns by the same 90 degrees.
    EXPECT_TRUE(near(orbit.position(), {0, 1, -5}));
    EXPECT_NEAR(orbit.eulerAngles().y, 90.0f, 1e-3f);
}

// The objects start at the origin, so the target is also the direction to face. Checking right as
// well as forward catches an unwanted roll. Straight up and down are the special cases, where
// world up is parallel to the view and cannot settle the right axis.
TEST_F(Transforms, LookAtPointsForwardAtTheTarget) {
    const struct {
        Vec3 target;
        Vec3 right;
    } cases[] = {
        {{0, 0, 5}, {1, 0, 0}},
        {{5, 0, 0}, {0, 0, -1}},
        {{0, 0, -5}, {-1, 0, 0}},
        {{-3, 0, 3}, {0.7071068f, 0, 0.7071068f}},
        {{0, -5, 0}, {1, 0, 0}},  // straight down keeps the object's right
        {{0, 5, 0}, {1, 0, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.target.x << " " << c.target.y << " " << c.target.z);
        // A new object for each case, so the vertical cases start from an unturned right axis of
        // +x.
        Transform& t = make("t");
        t.lookAt(c.target);
        EXPECT_TRUE(near(t.forward(), glm::normalize(c.target)));
        EXPECT_TRUE(near(t.right(), c.right));
    }
    // In a turned parent the world direction is what counts.
    Transform& parent = make("parent");
    parent.setRotation(eulerDegrees(0, 90, 0));
    parent.setPosition({0, 0, 10});
    Transform& child = make("child", &parent);
    child.lookAt({0, 0, 20});
    EXPECT_TRUE(near(child.forward(), engine::kForward));
    // These are world angles. Under a parent turned by 90 the child's local yaw has to cancel that
    // turn.
    EXPECT_TRUE(near(child.eulerAngles(), {0, 0, 0}));
}

}  // namespace

// What a watcher of a transform is told, in order: "turned" or "moved" with the name.
class Told : public engine::MoveWatcher {
public:
    std::vector<std::string> log;
    // A transform that turns about its own origin is logged as turned; any other change of
    // placement counts as moved.
    void moved(const Transform& t, std::uint32_t, bool turnedInPlace) override {
        log.push_back((turnedInPlace ? "turned " : "moved ") + t.gameObject().name());
    }
};

// A watcher hears once about a pending change, and again only if a turn in place becomes a move.
// Reading the matrix settles the change, and the next one is then reported afresh.
TEST_F(Transforms, WatchersHearOfEachChangeOnceUntilItIsWorkedOut) {
    Transform& parent = make("Parent");
    Transform& child = make("Child", &parent);
    Told told;
    // Both transforms report to one log, so the order between parent and child can be checked too.
    child.watch(&told);
    parent.watch(&told);
    using Log = std::vector<std::string>;
    auto worked = [&] { child.localToWorld(); };

    worked();
    child.setLocalRotation(eulerDegrees({0, 30, 0}));
    child.setLocalRotation(eulerDegrees({0, 60, 0}));  // still turned in place only: nothing new
    EXPECT_EQ(told.log, (Log{"turned Child"}));

    told.log.clear();
    // The earlier turn has not been worked out yet, but a move is stronger news and is told once;
    // the second position adds nothing.
    child.setLocalPosition({1, 0, 0});  // now it moved as well
    child.setLocalPosition({2, 0, 0});
    EXPECT_EQ(told.log, (Log{"moved Child"}));

    told.log.clear();
    worked();
    child.setLocalRotation(eulerDegrees({0, 30, 0}));
    parent.setLocalRotation(eulerDegrees({0, 90, 0}));  // turns the parent in place, which moves the child
    // The child had already reported a turn, so its move through the parent is a new entry, and it
    // comes after the parent's own.
    EXPECT_EQ(told.log, (Log{"turned Child", "turned Parent", "moved Child"}));

    told.log.clear();
    worked();
    child.watch(nullptr);
    parent.setLocalPosition({0, 1, 0});
    // The child moves along with its parent here, but without a watcher it leaves no entry.
    EXPECT_EQ(told.log, (Log{"moved Parent"}));
}
