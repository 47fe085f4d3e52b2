// The bot's reading of the road and the line it plans through it, on single obstacles
// laid on a straight road 12 wide between curbs, the runner standing at the origin
// facing +z with the real runner's size.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "app/BotPlan.h"
#include "app/BotView.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "runner/SwipeEnableDisable.h"
#include "runner/TilteControlDisable.h"

namespace bot_test {
namespace {

using bot::Move;
using bot::PathPlan;
using bot::RoadView;
using engine::GameObject;
using engine::Vec3;

// Each test lays its boxes in an empty world and then calls look(), which runs one frame, lets the
// view read the physics around the runner and has the planner draw a line over that reading. The
// plan gives a move and a column for the rows from startRow to endRow. The helpers compare it with
// the view's flags, so they need the plan of the latest look(), and boxes must be in place before
// that call.
constexpr float kRadius = 0.99f;
constexpr float kHeight = 3.96f;

class BotLine : public testing::Test {
protected:
    BotLine() {
        runner = &world.createObject("Runner");
        pose.radius = kRadius;
        pose.height = kHeight;
    }

    // Takes two opposite corners, min below max on every axis because the size is their
    // difference: {-1.65, 0, 60} and {1.65, 3.2, 76} give the centre (0, 1.6, 68) and the size
    // (3.3, 3.2, 16).
    engine::Collider& box(const Vec3& min, const Vec3& max, bool trigger, const char* tag = "Untagged") {
        GameObject& o = world.createObject("Box");
        o.setTag(tag);
        o.transform().setPosition((min + max) * 0.5f);
        auto& c = o.addComponent<engine::Collider>();
        c.setSize(max - min);
        c.isTrigger = trigger;
        return c;
    }
    // Floor from z0 to z1 between curbs.
    void road(float z0, float z1) {
        box({-6, -1, z0}, {6, 0, z1}, false);
        box({-6.8f, 0, z0}, {-6, 1.6f, z1}, false);
        box({6, 0, z0}, {6.8f, 1.6f, z1}, false);
    }

    PathPlan look() {
        world.frame(1.0f / 60);
        view.look(world.physics(), pose, *runner);
        bot::PlanRequest request;
        request.radius = kRadius;
        request.bodyKnown = true;
        request.inside = view.bodyIn(0, 0, kRadius);
        return planner.plan(view, request);
    }

    std::vector<int> takeOffs(const PathPlan& plan) const {
        std::vector<int> rows;
        for (int row = plan.startRow; row <= plan.endRow; ++row)
            if (plan.moveAt(row) == Move::Jump) rows.push_back(row);
        return rows;
    }
    // Whether the line runs (not flies) into cells with the flag.
    bool runsInto(const PathPlan& plan, std::uint8_t flag) const {
        int flightEnd = -1;
        for (int row = plan.startRow + 1; row <= plan.endRow; ++row) {
            // A jump is noticed on the row after its take-off: one at row 50 is seen at row 51 and
            // sets flightEnd to 83, so rows 51 to 83 are skipped and row 84 is the next one
            // checked.
            if (plan.moveAt(row - 1) == Move::Jump) flightEnd = row - 1 + 33;
            if (row <= flightEnd) continue;
            if ((view.flags(row, plan.colAt(row)) & flag) && !(view.flags(row - 1, plan.colAt(row - 1)) & flag))
                return true;
        }
        return false;
    }
    float lateralAt(const PathPlan& plan, float z) const { return RoadView::colL(plan.colAt(RoadView::rowOf(z))); }

    engine::World world;
    GameObject* runner = nullptr;
    bot::RunnerPose pose;
    RoadView view;
    bot::Planner planner;
};

TEST_F(BotLine, JumpsSpikesAcrossTheRoadWithTheClipCoveringThem) {
    road(-10, 200);
    box({-6, 0, 60}, {6, 1.4f, 63}, true, "Trap");
    const PathPlan plan = look();
    EXPECT_TRUE(plan.safe);
    const std::vector<int> jumps = takeOffs(plan);
    ASSERT_EQ(jumps.size(), 1u);
    // The lead is counted from where the body, not its centre, first reaches the spikes. With rows
    // one unit deep, a lead of 27 takes off at row 32 and its 33 rows of flight end at 65, still
    // past the spikes' far edge plus the radius, 63.99.
    const int lead = RoadView::rowOf(60 - kRadius) - jumps[0];
    EXPECT_GE(lead, 3);
    EXPECT_LE(lead, 27);
    EXPECT_FALSE(runsInto(plan, bot::kTrap));
}

TEST_F(BotLine, StepsAroundAWagonRatherThanJumpingIt) {
    road(-10, 200);
    box({-1.65f, 0, 60}, {1.65f, 3.2f, 76}, true, "Trap");
    const PathPlan plan = look();
    EXPECT_TRUE(plan.safe);
    EXPECT_TRUE(takeOffs(plan).empty());
    EXPECT_FALSE(runsInto(plan, bot::kTrap));
    // Either side will do, hence the absolute value: beside the wagon's middle the centre must be
    // more than 2.64 from the road's middle.
    EXPECT_GT(std::abs(lateralAt(plan, 68)), 1.65f + kRadius);
}

TEST_F(BotLine, RunsIntoAHurdleAcrossTheRoadToRollUnderIt) {
    road(-10, 200);
    box({-6, 2.46f, 60}, {6, 7.4f, 61}, true, "Hurdles");
    const PathPlan plan = look();
    EXPECT_TRUE(plan.safe);
    EXPECT_TRUE(takeOffs(plan).empty());
    // The hurdle leaves no way round, and its lower edge at 2.46 is below the runner's 3.96, so
    // the line has to enter its cells on foot.
    EXPECT_TRUE(runsInto(plan, bot::kHurdle));
}

TEST_F(BotLine, JumpsAHoleTakingOffBeforeItAndLandingPastIt) {
    road(-10, 80);
    road(92, 200);
    const PathPlan plan = look();
    EXPECT_TRUE(plan.safe);
    const std::vector<int> jumps = takeOffs(plan);
    ASSERT_EQ(jumps.size(), 1u);
    EXPECT_LT(jumps[0], 80);
    // Row numbers are compared with z directly, which takes rows as one unit deep from the runner
    // on. Take-offs at rows 60 to 79 pass both checks.
    EXPECT_GT(jumps[0] + 33, 92);
}

TEST_F(BotLine, TakesTheLaneWithCoins) {
    road(-10, 200);
    for (int i = 0; i < 6; ++i) box({3.5f, 1.5f, 60.0f + 6 * i}, {4.5f, 2.5f, 61.0f + 6 * i}, true, "Coin");
    const PathPlan plan = look();
    EXPECT_NEAR(lateralAt(plan, 75), 4, 1.0f);
}

TEST_F(BotLine, ChangesLaneBeforeATiltFreeZone) {
    road(-10, 200);
    box({-6, 0, 40}, {6, 4, 100}, true).gameObject().addComponent<TilteControlDisable>();
    box({-1.65f, 0, 80}, {1.65f, 3.2f, 96}, true, "Trap");
    const PathPlan plan = look();
    EXPECT_TRUE(plan.safe);
    EXPECT_FALSE(runsInto(plan, bot::kTrap));
    // The zone covers the whole width from z 40 to 100 and the wagon stands inside it, so the side
    // must be chosen before the zone begins. One column has to hold up to z 97, just past the
    // wagon's end plus the radius, 96.99.
    const int inZone = plan.colAt(RoadView::rowOf(41));
    for (float z = 41; z < 98; z += 1) EXPECT_EQ(plan.colAt(RoadView::rowOf(z)), inZone) << z;
}

TEST_F(BotLine, SeesTheWayOnAtABendAndEndsInsideItsTrigger) {
    road(-10, 100);
    box({6, -1, 88}, {80, 0, 100}, false);
    box({-6, 0, 91}, {6, 4, 97}, true).gameObject().addComponent<SwipeEnableDisable>();
    const PathPlan plan = look();
    ASSERT_TRUE(view.corner());
    EXPECT_EQ(view.corner()->turn, 1);
    EXPECT_TRUE(plan.safe);
    // The line stops where the front of the body first touches the trigger, at 90.01, and not at
    // the trigger's own edge at 91.
    EXPECT_EQ(plan.endRow, RoadView::rowOf(91 - kRadius));
    EXPECT_LT(std::abs(RoadView::colL(plan.colAt(plan.endRow))), 6 - kRadius);
}

// A fence right behind a wagon in the same lane is a second trap to meet, not more of
// the first: the runner that jumped into the wagon would still die at the fence.
TEST_F(BotLine, TellsTouchingTrapsApart) {
    road(-10, 200);
    box({-1.65f, 0, 60}, {1.65f, 3.2f, 76}, true, "Trap");
    box({-1.8f, 0, 76.2f}, {1.8f, 1.5f, 77.2f}, true, "Trap");
    look();
    const int col = RoadView::kCentreCol;
    const std::uint32_t wagon = view.traps(RoadView::rowOf(68), col);
    const std::uint32_t fence = view.traps(RoadView::rowOf(77.5f), col);
    EXPECT_NE(wagon, 0u);
    EXPECT_NE(fence, 0u);
    // The traps come as sets of bits. Two nonzero sets would also result from one merged trap, so
    // the fence's row must hold a bit that the wagon's row lacks.
    EXPECT_NE(fence & ~wagon, 0u);
}

TEST_F(BotLine, KnowsWhenNoLineIsSafe) {
    road(-10, 200);
    box({-6, 0, 60}, {6, 12, 61}, false);  // a wall across the road, too high to jump
    EXPECT_FALSE(look().safe);
}

}  // namespace
}  // namespace bot_test
