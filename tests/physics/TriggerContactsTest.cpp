#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "tests/physics/PhysicsScene.h"

namespace physics_test {
namespace {

using Strings = std::vector<std::string>;

class TriggerContacts : public PhysicsScene {};

TEST_F(TriggerContacts, WalkingThroughDeliversEnterAndExitToBothSidesWithTags) {
    auto& cc = runner();
    record(cc.gameObject());
    Collider& gate = box("Gate", {0, 0.5f, 3}, {4, 1, 1}, true, "Coin");
    record(gate.gameObject());
    std::string seenTag;
    float zAtEnter = 0.0f;
    cc.gameObject().getComponent<Recorder>()->onEnter = [&](Collider& other) {
        seenTag = other.gameObject().tag();
        zAtEnter = cc.transform().position().z;
    };
    gate.gameObject().getComponent<Recorder>()->onEnter = [&](Collider& other) {
        EXPECT_EQ(other.gameObject().tag(), "Player");
    };
    mover(cc.gameObject(), {0, 0, 5});  // 0.1 per step

    frames(30);  // z = 3.0: inside
    EXPECT_EQ(log, (Strings{"Runner:enter:Gate", "Gate:enter:Runner"}));
    EXPECT_EQ(seenTag, "Coin");
    // First overlap at the first step past z = 2.25 (the boxes' faces meet there).
    EXPECT_GT(zAtEnter, 2.25f);
    EXPECT_LT(zAtEnter, 2.36f);
    EXPECT_EQ(world.physics().contactCount(), 1u);

    frames(20);  // z = 5.0: out
    EXPECT_EQ(log, (Strings{"Runner:enter:Gate", "Gate:enter:Runner", "Runner:exit:Gate", "Gate:exit:Runner"}));
    EXPECT_EQ(world.physics().contactCount(), 0u);
}

// A fast runner must not skip a trigger between two steps.
struct SweepCase {
    const char* name;
    bool perFixedStep;  // else one move per frame, in update
    float frameTime;
    float triggerDepth;
    float triggerZ;
};

class SweptContacts : public TriggerContacts, public testing::WithParamInterface<SweepCase> {};

TEST_P(SweptContacts, FastRunnerEntersAndLeavesThinTrigger) {
    const SweepCase& p = GetParam();
    auto& cc = runner({0, 0.5f, 0});
    Collider& gate = box("Gate", {0, 0.5f, p.triggerZ}, {4, 1, p.triggerDepth}, true);
    record(gate.gameObject());
    mover(cc.gameObject(), {0, 0, 50}, p.perFixedStep);

    frames(static_cast<int>(std::ceil(0.6f / p.frameTime)), p.frameTime);

    ASSERT_GT(cc.transform().position().z, 10.0f);
    EXPECT_EQ(log, (Strings{"Gate:enter:Runner", "Gate:exit:Runner"}));
}

INSTANTIATE_TEST_SUITE_P(
    Physics, SweptContacts,
    testing::Values(
        // 10 frames/s: five fixed steps of 1 unit; the runner stands at 7 and 8, on either side.
        SweepCase{"StepsOfOneUnit", true, 0.1f, 0.4f, 7.5f},
        // One 5-unit move per frame, from 5 to 10, straight over a 1-unit trigger.
        SweepCase{"FiveUnitsPerFrame", false, 0.1f, 1.0f, 7.5f},
        // At 60 frames/s the 7th frame has no step, so the step in the 8th sees the moves of
        // frames 6 and 7 (z 4.17 to 5.83) together.
        SweepCase{"TwoMovesPerStep", false, 1.0f / 60.0f, 0.2f, 5.0f}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(TriggerContacts, SingleLongMoveIsSweptButTeleportIsNot) {
    auto& cc = runner({0, 0.5f, 0});
    Collider& gate = box("Gate", {0, 0.5f, 2.5f}, {4, 1, 1}, true);
    record(gate.gameObject());
    frames(1);

    cc.move({0, 0, 5});
    frames(1);
    EXPECT_EQ(log, (Strings{"Gate:enter:Runner", "Gate:exit:Runner"}));

    log.clear();
    cc.transform().setPosition({0, 0.5f, 0});  // back over the gate, placed, not moved
    frames(2);
    EXPECT_TRUE(log.empty());
}

TEST_F(TriggerContacts, TwoSolidsNeverTouchAndStillTriggersIgnoreEachOther) {
    auto& cc = runner({0, 0.5f, 0});
    record(cc.gameObject());
    box("Wall", {0, 0.5f, 0}, {2, 2, 2}, false);  // solid around the runner
    Collider& a = box("A", {5, 0, 0}, {2, 2, 2}, true);
    record(a.gameObject());
    box("B", {5, 0, 0}, {2, 2, 2}, true);  // overlaps A, but neither moves
    frames(3);
    EXPECT_TRUE(log.empty());
}

TEST_F(TriggerContacts, ChildCatchVolumeContactsOnItsOwnObjectOnly) {
    auto& cc = runner({0, 0.5f, 0});
    record(cc.gameObject());
    auto& trigger = cc.gameObject().addComponent<Collider>();  // the runner's own trigger box
    trigger.isTrigger = true;
    GameObject& catcher = world.createObject("Catch", &cc.gameObject());
    catcher.setTag("CoinCollector");
    auto& volume = catcher.addComponent<Collider>();
    volume.setSize({6, 2, 6});
    volume.isTrigger = true;
    record(catcher);
    Collider& coin = box("Coin", {0, 0.5f, 6}, {1, 1, 1}, true, "Coin");
    std::string coinSaw;
    record(coin.gameObject()).onEnter = [&](Collider& other) { coinSaw += other.gameObject().tag() + " "; };
    mover(cc.gameObject(), {0, 0, 5});

    frames(30);  // z = 3: the catch volume (reaching z = 6) touches the coin; the runner does not
    EXPECT_EQ(log, (Strings{"Catch:enter:Coin", "Coin:enter:Catch"}));
    EXPECT_EQ(coinSaw, "CoinCollector ");

    log.clear();
    frames(25);  // z = 5.5: the runner's controller and trigger box reach the coin too
    EXPECT_EQ(log, (Strings{"Runner:enter:Coin", "Coin:enter:Runner", "Runner:enter:Coin", "Coin:enter:Runner"}));
}

// A bar that turns in place is met where it reaches now, also once it reaches past the
// cells it stood in before it first turned.
TEST_F(TriggerContacts, ABarTurnedInPlaceIsMetWhereItNowReaches) {
    Collider& bar = box("Bar", {0, 0.5f, 0}, {40, 1, 0.5f}, true);  // along x
    record(bar.gameObject());
    auto& cc = runner({0, 0.5f, 19.2f});  // its box starts at z = 18.95, cells away
    mover(cc.gameObject(), {0, 0, 0.01f});
    frames(2);
    bar.transform().rotate(engine::kUp, 30);
    frames(2);
    bar.transform().rotate(engine::kUp, 30);
    frames(2);
    EXPECT_TRUE(log.empty());

    bar.transform().rotate(engine::kUp, 30);  // now along z, reaching z = 20 (at 60° its box reached 17.45)
    frames(1);
    EXPECT_EQ(log, (Strings{"Bar:enter:Runner"}));
}

// A collider put under a moving body after the run began moves with it from the next
// step (it never touches the body itself), and is a still box again once taken out.
// A turn that leaves the box as it was (a spin by 0 degrees while the game is paused)
// does not keep the next turn from counting.
TEST_F(TriggerContacts, ABarTurnedByNothingFirstIsMetWhereItReachesAfter) {
    Collider& bar = box("Bar", {0, 0.5f, 0}, {40, 1, 0.5f}, true);
    record(bar.gameObject());
    auto& cc = runner({0, 0.5f, 19.2f});
    mover(cc.gameObject(), {0, 0, 0.01f});
    frames(2);
    bar.transform().rotateLocal(engine::kUp, 0);
    frames(2);
    bar.transform().rotateLocal(engine::kUp, 90);
    frames(1);
    EXPECT_EQ(log, (Strings{"Bar:enter:Runner"}));
}

TEST_F(TriggerContacts, AColliderPutUnderABodyMovesWithItUntilTakenOut) {
    auto& cc = runner({0, 0.5f, 0});
    record(cc.gameObject());
    mover(cc.gameObject(), {0, 0, 5});
    Collider& bag = box("Bag", {20, 0.5f, 0}, {0.5f, 0.5f, 0.5f}, true);
    record(bag.gameObject());
    record(box("Gate", {0, 0.5f, 3}, {4, 2, 0.2f}, true).gameObject());
    frames(2);
    bag.transform().setParent(&cc.transform());
    bag.transform().setLocalPosition(Vec3(0.0f));  // rides on the runner's origin
    frames(40);                                    // z = 4: both went through the gate
    EXPECT_EQ(log, (Strings{"Runner:enter:Gate", "Gate:enter:Runner", "Bag:enter:Gate", "Gate:enter:Bag",
                            "Runner:exit:Gate", "Gate:exit:Runner", "Bag:exit:Gate", "Gate:exit:Bag"}));

    log.clear();
    bag.transform().setParent(nullptr);  // left where it is, still, while the runner goes on
    frames(2);
    EXPECT_EQ(log, (Strings{"Runner:enter:Bag", "Bag:enter:Runner"}));
}

TEST_F(TriggerContacts, MovingBodiesMeetAsOnePair) {
    auto& a = runner({0, 0.5f, 0}, "A");
    auto& b = runner({0, 0.5f, 4}, "B");
    auto& aTrigger = a.gameObject().addComponent<Collider>();
    aTrigger.isTrigger = true;
    record(a.gameObject());
    record(b.gameObject());
    mover(a.gameObject(), {0, 0, 5});
    mover(b.gameObject(), {0, 0, -5});
    a.detectCollisions = false;
    b.detectCollisions = false;

    frames(40);  // they cross at z = 2 and part again
    // Sides hear it in the order their colliders came alive: B's controller before A's trigger.
    EXPECT_EQ(log, (Strings{"B:enter:A", "A:enter:B", "B:exit:A", "A:exit:B"}));
}

// A handler that switches objects off or destroys them during delivery.
enum class Action { DeactivateOther, DestroyOther, DisableOtherCollider, DeactivateSelf, DestroySelf };

struct HandlerCase {
    const char* name;
    Action action;
    Strings expected;
};

class HandlerChanges : public TriggerContacts, public testing::WithParamInterface<HandlerCase> {};

TEST_P(HandlerChanges, LaterEventsOfGoneSidesAreDropped) {
    const HandlerCase& p = GetParam();
    auto& cc = runner({0, 0.5f, 0});
    Collider& first = box("T1", {0, 0.5f, 3}, {2, 1, 1}, true);
    Collider& second = box("T2", {0, 0.5f, 3}, {2, 1, 1}, true);
    record(first.gameObject());
    record(second.gameObject());
    mover(cc.gameObject(), {0, 0, 5});
    // The runner is registered first, so its side hears each enter first.
    record(cc.gameObject()).onEnter = [&](Collider& other) {
        if (&other != &first) return;
        switch (p.action) {
            case Action::DeactivateOther: other.gameObject().setActive(false); break;
            case Action::DestroyOther: world.destroy(other.gameObject()); break;
            case Action::DisableOtherCollider: other.setEnabled(false); break;
            case Action::DeactivateSelf: cc.gameObject().setActive(false); break;
            case Action::DestroySelf: world.destroy(cc.gameObject()); break;
        }
    };

    frames(60);
    EXPECT_EQ(log, p.expected);
}

const Strings kOtherGone{"Runner:enter:T1", "Runner:enter:T2", "T2:enter:Runner", "Runner:exit:T2", "T2:exit:Runner"};
const Strings kSelfGone{"Runner:enter:T1"};

INSTANTIATE_TEST_SUITE_P(Physics, HandlerChanges,
                         testing::Values(HandlerCase{"DeactivateOther", Action::DeactivateOther, kOtherGone},
                                         HandlerCase{"DestroyOther", Action::DestroyOther, kOtherGone},
                                         HandlerCase{"DisableOtherCollider", Action::DisableOtherCollider, kOtherGone},
                                         HandlerCase{"DeactivateSelf", Action::DeactivateSelf, kSelfGone},
                                         HandlerCase{"DestroySelf", Action::DestroySelf, kSelfGone}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(TriggerContacts, HandlerOnTheStillSideDestroysTheRunner) {
    auto& cc = runner({0, 0.5f, 0});
    record(cc.gameObject());
    Collider& trap = box("Trap", {0, 0.5f, 3}, {2, 1, 1}, true);
    record(trap.gameObject()).onEnter = [&](Collider& other) { world.destroy(other.gameObject()); };
    mover(cc.gameObject(), {0, 0, 5});
    frames(60);
    EXPECT_EQ(log, (Strings{"Runner:enter:Trap", "Trap:enter:Runner"}));
    EXPECT_EQ(world.find("Runner"), nullptr);
    EXPECT_EQ(world.physics().contactCount(), 0u);
}

TEST_F(TriggerContacts, StillTriggerMovedByItsTransformIsFound) {
    auto& cc = runner({0, 0.5f, 0});
    record(cc.gameObject());
    Collider& coin = box("Coin", {0, 0.5f, 100}, {1, 1, 1}, true, "Coin");
    frames(2);
    EXPECT_TRUE(log.empty());

    coin.transform().setPosition({0, 0.5f, 0.2f});  // flown to the runner, many cells away
    frames(1);
    EXPECT_EQ(log, (Strings{"Runner:enter:Coin"}));

    coin.transform().setPosition({30, 0.5f, 0});
    frames(1);
    EXPECT_EQ(log, (Strings{"Runner:enter:Coin", "Runner:exit:Coin"}));
}

// A spinning coin flown to the runner is met, also when a query between two steps (the
// bot looking ahead) has read its new box first: a query must not change what the step
// finds, or a run and its replay without the bot part ways.
TEST_F(TriggerContacts, ASpinningCoinFlownAfterAQueryIsStillMet) {
    auto& cc = runner({0, 0.5f, 0});
    record(cc.gameObject());
    Collider& coin = box("Coin", {0, 0.5f, 100}, {1, 1, 1}, true, "Coin");
    frames(1);
    coin.transform().rotateLocal(engine::kUp, 30);  // first turn: into turn-proof cells
    frames(1);
    coin.transform().rotateLocal(engine::kUp, 30);
    coin.transform().setPosition({0, 0.5f, 0.2f});
    std::vector<Collider*> found;
    world.physics().overlapBox({-1, 0, -1}, {1, 2, 101}, found);
    frames(1);
    EXPECT_EQ(log, (Strings{"Runner:enter:Coin"}));
}

// Switching one side off inside a trigger sends no exit; switching it on again enters anew.
enum class Toggle { TriggerObject, TriggerCollider, RunnerObject, RunnerController };

std::string toggleName(Toggle t) {
    switch (t) {
        case Toggle::TriggerObject: return "TriggerObject";
        case Toggle::TriggerCollider: return "TriggerCollider";
        case Toggle::RunnerObject: return "RunnerObject";
        case Toggle::RunnerController: return "RunnerController";
    }
    return "";
}

class ReEnable : public TriggerContacts, public testing::WithParamInterface<Toggle> {};

TEST_P(ReEnable, InsideTriggerGivesFreshEnter) {
    auto& cc = runner({0, 0.5f, 0});
    record(cc.gameObject());
    Collider& zone = box("Zone", {0, 0.5f, 0}, {4, 4, 4}, true);
    record(zone.gameObject());
    auto set = [&](bool on) {
        switch (GetParam()) {
            case Toggle::TriggerObject: zone.gameObject().setActive(on); break;
            case Toggle::TriggerCollider: zone.setEnabled(on); break;
            case Toggle::RunnerObject: cc.gameObject().setActive(on); break;
            case Toggle::RunnerController: cc.setEnabled(on); break;
        }
    };
    // Which side hears it first follows registration order, which the toggle changes.
    auto sortedLog = [&] {
        Strings s = log;
        std::sort(s.begin(), s.end());
        return s;
    };
    const Strings entered{"Runner:enter:Zone", "Zone:enter:Runner"};
    frames(2);
    EXPECT_EQ(sortedLog(), entered);

    log.clear();
    set(false);
    frames(2);
    EXPECT_TRUE(log.empty());

    set(true);
    frames(2);
    EXPECT_EQ(sortedLog(), entered);
}

INSTANTIATE_TEST_SUITE_P(Physics, ReEnable,
                         testing::Values(Toggle::TriggerObject, Toggle::TriggerCollider, Toggle::RunnerObject,
                                         Toggle::RunnerController),
                         [](const auto& info) { return toggleName(info.param); });

TEST_F(TriggerContacts, OffAndOnBetweenTwoStepsStillEntersAgain) {
    auto& cc = runner({0, 0.5f, 0});
    Collider& zone = box("Zone", {0, 0.5f, 0}, {4, 4, 4}, true);
    record(zone.gameObject());
    frames(1);
    cc.gameObject().setActive(false);
    cc.gameObject().setActive(true);
    frames(1);
    EXPECT_EQ(log, (Strings{"Zone:enter:Runner", "Zone:enter:Runner"}));
}

}  // namespace
}  // namespace physics_test
