// The per-hook walk lists of the frame loop, timed destroys and the end-of-frame sweep.
#include <gtest/gtest.h>

#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "tests/core/Probe.h"
#include "tests/support/Numbered.h"

namespace {

using namespace coretest;
using engine::Component;
using engine::FrameHook;
using engine::GameObject;
using engine::World;

// Logs "name.hook" for the frame hooks its subclasses override, and nothing else.
class Named : public Component {
public:
    // The log is kept by reference and shared by the components of a test, so their entries show
    // the order across objects.
    Named(Log& log, std::string name) : log_(log), name_(std::move(name)) {}

protected:
    // Adds no separator, so callers pass their own: a dot before a hook's name, or an @ before a
    // frame number.
    void note(const std::string& what) { log_.push_back(name_ + what); }

private:
    Log& log_;
    std::string name_;
};

// Each of these small types overrides one frame hook, so it should land in exactly one walk list.
struct FixedOnly : Named {
    using Named::Named;
    void fixedUpdate() override { note(".fixedUpdate"); }
};
struct UpdateOnly : Named {
    using Named::Named;
    void update() override { note(".update"); }
};
struct LateOnly : Named {
    using Named::Named;
    void lateUpdate() override { note(".lateUpdate"); }
};
// Overrides only lateUpdate itself, which shows that a hook inherited from a base counts as well.
struct UpdateAndLate : UpdateOnly {  // update comes from its base
    using UpdateOnly::UpdateOnly;
    void lateUpdate() override { note(".lateUpdate"); }
};
// The override is private because a class's members are private by default, so code outside cannot
// name it to see whether it exists.
class PrivateUpdate : public Component {
    void update() override {}
};

// Logs "name@frame" when it is destroyed.
struct Dying : Named {
    using Named::Named;
    void onDestroy() override { note(test_support::numbered("@", engine::Time::frameCount()).c_str()); }
};

// The hooks a type overrides are known at compile time, so a wrong answer here stops the build.
static_assert(!engine::frameHooksOf<Marker>().fixedUpdate && !engine::frameHooksOf<Marker>().update &&
              !engine::frameHooksOf<Marker>().lateUpdate);
static_assert(!engine::frameHooksOf<Named>().update);
static_assert(engine::frameHooksOf<LateOnly>().lateUpdate && !engine::frameHooksOf<LateOnly>().update);
static_assert(engine::frameHooksOf<UpdateAndLate>().update && engine::frameHooksOf<UpdateAndLate>().lateUpdate &&
              !engine::frameHooksOf<UpdateAndLate>().fixedUpdate);
// Not nameable from outside, so it is walked to be safe.
static_assert(engine::frameHooksOf<PrivateUpdate>().update);

// Sizes in the order fixed update, update, late update; the expected arrays below rely on it.
std::array<size_t, 3> listSizes(const World& world) {
    return {world.frameListSize(FrameHook::FixedUpdate), world.frameListSize(FrameHook::Update),
            world.frameListSize(FrameHook::LateUpdate)};
}

TEST(FrameLists, EachHookWalksItsOverridersInCreationOrder) {
    World world;
    Log log;
    GameObject& one = world.createObject("one");
    one.addComponent<FixedOnly>(log, "F1");
    one.addComponent<LateOnly>(log, "L1");
    GameObject& two = world.createObject("two");
    two.addComponent<Marker>();
    two.addComponent<UpdateAndLate>(log, "UL");
    GameObject& three = world.createObject("three");
    three.addComponent<UpdateOnly>(log, "U1");
    three.addComponent<FixedOnly>(log, "F2");
    three.addComponent<Probe>(log, "P");
    // Fixed update holds F1, F2 and P, update holds UL, U1 and P, and late update holds L1, UL and
    // P. Probe overrides all three hooks.
    EXPECT_EQ(listSizes(world), (std::array<size_t, 3>{3, 3, 3}));
    // Throws away what Probe logged on waking, so that the next check sees just the frame.
    take(log);

    world.frame(0.02f);  // exactly one fixed step
    // Each stage walks its whole list before the next stage begins, so F2 on the third object runs
    // before UL.update on the second.
    EXPECT_EQ(take(log),
              "P.start F1.fixedUpdate F2.fixedUpdate P.fixedUpdate UL.update U1.update P.update "
              "L1.lateUpdate UL.lateUpdate P.lateUpdate");

    // Switched off, inactive or destroyed, a component drops out of every walk.
    two.setActive(false);
    three.getComponent<FixedOnly>()->setEnabled(false);
    // Destroying takes effect at the end of the frame, so U1 and P on this object still run once
    // more below. F2 was disabled and UL's object is inactive, so both are skipped at once.
    world.destroy(three);
    world.frame(0.02f);
    EXPECT_EQ(take(log),
              "F1.fixedUpdate P.fixedUpdate U1.update P.update L1.lateUpdate P.lateUpdate P.onDisable P.onDestroy");
    world.frame(0.02f);
    // U1 and P are gone with their object and UL is still inactive, which leaves F1 and L1.
    EXPECT_EQ(take(log), "F1.fixedUpdate L1.lateUpdate");
}

TEST(FrameLists, ComponentsWithoutFrameHooksAreNeverWalked) {
    World world;
    Log log;
    // Two thousand components without a frame hook; the lists must still hold just the one
    // LateOnly added afterwards.
    for (int i = 0; i < 1000; ++i) {
        GameObject& o = world.createObject("prop");
        o.addComponent<Marker>();
        o.addComponent<Named>(log, "n");
    }
    world.createObject("late").addComponent<LateOnly>(log, "L");
    frames(world, 3);
    EXPECT_EQ(listSizes(world), (std::array<size_t, 3>{0, 0, 1}));
    EXPECT_EQ(take(log), "L.lateUpdate L.lateUpdate L.lateUpdate");
}

TEST(FrameLists, ChurnKeepsOrderAndTheListsSmall) {
    World world;
    Log log;
    std::vector<GameObject*> alive;
    std::string lastFrame;
    for (int frame = 0; frame < 300; ++frame) {
        GameObject& o = world.createObject("piece");
        o.addComponent<LateOnly>(log, std::to_string(frame));
        alive.push_back(&o);
        // Keeps three pieces alive while a new one comes and the oldest goes in each frame.
        if (alive.size() > 3) {
            world.destroy(*alive.front());
            alive.erase(alive.begin());
        }
        world.frame(kFrame);
        lastFrame = take(log);
        // Entries of destroyed pieces may linger for a while, but not pile up: with 3 alive the
        // list may hold 7 at most, where a list that was never tidied would reach 300.
        ASSERT_LE(world.frameListSize(FrameHook::LateUpdate), 2 * alive.size() + 1);
    }
    // Destroyed before the frame, 296 still runs in it and goes at its end.
    EXPECT_EQ(lastFrame, "296.lateUpdate 297.lateUpdate 298.lateUpdate 299.lateUpdate");
    // One more frame without changes shows that 296 has really gone and the order of the rest has
    // held.
    world.frame(kFrame);
    EXPECT_EQ(take(log), "297.lateUpdate 298.lateUpdate 299.lateUpdate");
}

TEST(TimedDestroy, GoesWhenDueAndDueTogetherInTheOrderAsked) {
    World world;
    Log log;
    // Makes an object that logs its own end and asks for its destruction after delay seconds.
    auto doomed = [&](const std::string& name, float delay) {
        GameObject& o = world.createObject(name);
        o.addComponent<Dying>(log, name);
        world.destroy(o, delay);
    };
    doomed("late", 1.0f);
    doomed("soon", 0.5f);
    doomed("soon2", 0.5f);
    GameObject& early = world.createObject("early");
    world.destroy(early, 0.25f);
    // The timer set on the line above is still pending, so it must cope with an object that is
    // destroyed before it comes due.
    world.destroy(early);  // already gone when its timer comes due
    frames(world, 70);
    // Half a second is 30 frames of 1/60 s and a full second is 60, and the two due together keep
    // the order they were asked in.
    EXPECT_EQ(take(log), "soon@30 soon2@30 late@60");

    doomed("a", 1.0f);
    doomed("b", 0.5f);
    doomed("c", 0.7f);
    // The 70 frames before make this one number 71. Delay no longer decides the order here: a,
    // with the longest delay, still goes first.
    world.frame(2.0f);  // all due in one frame: the order they were asked in
    EXPECT_EQ(take(log), "a@71 b@71 c@71");
    EXPECT_EQ(world.liveObjectCount(), 0u);
}

std::string names(const engine::Scene& scene) {
    std::string out;
    for (const auto& o : scene.objects()) out += (out.empty() ? "" : " ") + o->name();
    return out;
}

TEST(Sweep, FreesFromBothScenesAndKeepsTheRestInOrder) {
    World world;
    std::vector<GameObject*> made;
    for (const char* name : {"a", "b", "c", "d", "e", "f"}) made.push_back(&world.createObject(name));
    world.createObject("b-child", made[1]);
    // Moves e and f to the persistent scene, so the sweep has something to free and something to
    // keep in both scenes.
    world.dontDestroyOnLoad(*made[4]);
    world.dontDestroyOnLoad(*made[5]);
    world.createObject("g");

    world.destroy(*made[1]);  // takes its child along
    world.destroy(*made[3]);
    world.destroy(*made[4]);
    world.frame(kFrame);
    EXPECT_EQ(names(world.activeScene()), "a c g");
    EXPECT_EQ(names(world.persistentScene()), "f");
    // Eight objects were made, and b, its child, d and e are gone, which leaves a, c, g and f.
    EXPECT_EQ(world.liveObjectCount(), 4u);
}

}  // namespace
