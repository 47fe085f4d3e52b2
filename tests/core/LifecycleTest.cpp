// Lifecycle hooks and the order of one frame.
#include <gtest/gtest.h>

#include "engine/core/Routine.h"
#include "engine/core/Scene.h"
#include "tests/core/Probe.h"

namespace {

using namespace coretest;
using engine::GameObject;
using engine::World;

// The text is taken by value because a coroutine keeps its own copy of its parameters; a reference
// to the caller's temporary would dangle once the routine waits. The log is passed as a pointer
// and must outlive the routine.
engine::Routine logAfter(Log* log, std::string text, engine::WaitFor wait) {
    co_await wait;
    log->push_back(std::move(text));
}

TEST(Lifecycle, FrameRunsEachStageInOrder) {
    World world;
    Log log;
    // The scene's builder runs when the scene is loaded, not here, so C's hooks appear in the log
    // only after the switch.
    world.registerScene("Next", [&](engine::Scene& s) { s.createObject("C").addComponent<Probe>(log, "C", false); });
    world.onFrameStart = [&] { log.push_back("input"); };
    world.onRender = [&] { log.push_back("render"); };
    Probe& a = addProbe(world, log, "A");
    Probe& b = addProbe(world, log, "B");
    EXPECT_EQ(take(log), "A.awake A.onEnable B.awake B.onEnable");

    // A wait of zero seconds still suspends the routine until the routine stage of the same frame,
    // after the updates and the invoked calls.
    a.on["start"] = [&] { a.startRoutine(logAfter(&log, "routine", engine::wait(0.0))); };
    // The call, the destroy and the scene change are all asked for in the middle of the update
    // stage, and each has to wait for its own place in the frame.
    a.on["update"] = [&] {
        a.invoke("call", 0.0f, [&] { log.push_back("call"); });
        world.destroy(b.gameObject());
        world.loadScene("Next");
    };
    world.frame(0.02f);  // exactly one fixed step
    // B still gets its update and lateUpdate although A destroyed it earlier in the frame. After
    // rendering, the destroyed B goes first, then the old scene with A, and then the new scene
    // wakes C. C's start waits for the next frame.
    EXPECT_EQ(take(log),
              "input A.start B.start A.fixedUpdate B.fixedUpdate A.update B.update call routine "
              "A.lateUpdate B.lateUpdate render B.onDisable B.onDestroy A.onDisable A.onDestroy "
              "C.awake C.onEnable");
    EXPECT_EQ(world.activeScene().name(), "Next");
    EXPECT_EQ(world.liveObjectCount(), 1u);

    world.frame(0.02f);
    // C was made with its frame logging off, so its updates leave no entries; only its start
    // shows.
    EXPECT_EQ(take(log), "input C.start render");
}

// What one component does to another (or itself) from inside its update shows in the
// same frame and the next.
struct MidFrameCase {
    const char* what;
    // B is created switched off, so adding its component does not wake it and the case can do so
    // from inside A's update.
    bool bStartsInactive;
    std::function<void(World&, Log&, Probe& a, Probe& b)> act;
    // The log expected from the frame in which the change is made; nextFrame is the one right
    // after it.
    const char* sameFrame;
    const char* nextFrame;
};

TEST(Lifecycle, ChangesMadeFromInsideUpdate) {
    // A later object that is switched off misses the rest of the walk under way. One that is
    // activated or created wakes at once but waits until the next frame for its start and first
    // update. A destroyed one finishes the frame and then goes.
    const MidFrameCase cases[] = {
        {"deactivate a later object", false, [](World&, Log&, Probe&, Probe& b) { b.gameObject().setActive(false); },
         "A.update B.onDisable A.lateUpdate", "A.update A.lateUpdate"},
        {"deactivate itself", false, [](World&, Log&, Probe& a, Probe&) { a.gameObject().setActive(false); },
         "A.update A.onDisable B.update B.lateUpdate", "B.update B.lateUpdate"},
        {"disable a later component", false, [](World&, Log&, Probe&, Probe& b) { b.setEnabled(false); },
         "A.update B.onDisable A.lateUpdate", "A.update A.lateUpdate"},
        {"activate an object created inactive", true,
         [](World&, Log&, Probe&, Probe& b) { b.gameObject().setActive(true); },
         "A.update B.awake B.onEnable A.lateUpdate", "B.start A.update B.update A.lateUpdate B.lateUpdate"},
        {"create an object", false, [](World& w, Log& log, Probe&, Probe&) { addProbe(w, log, "N").logFixed = false; },
         "A.update N.awake N.onEnable B.update A.lateUpdate B.lateUpdate",
         "N.start A.update B.update N.update A.lateUpdate B.lateUpdate N.lateUpdate"},
        {"destroy a later object", false, [](World& w, Log&, Probe&, Probe& b) { w.destroy(b.gameObject()); },
         "A.update B.update A.lateUpdate B.lateUpdate B.onDisable B.onDestroy", "A.update A.lateUpdate"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        World world;
        Log log;
        Probe& a = addProbe(world, log, "A");
        GameObject& bObject = world.createObject("B");
        bObject.setActive(!c.bStartsInactive);
        Probe& b = bObject.addComponent<Probe>(log, "B");
        // The frame is shorter than the 0.02 s fixed step, so some frames hold no fixedUpdate;
        // logging it would make the expected text depend on timing.
        a.logFixed = b.logFixed = false;
        // Gets waking, start and a first update out of the way, so that the measured frames hold
        // just the effects of the change.
        world.frame(kFrame);
        take(log);

        bool done = false;
        a.on["update"] = [&] {
            // The exchange lets the change happen in the first measured frame alone, so the second
            // shows what lasts.
            if (!std::exchange(done, true)) c.act(world, log, a, b);
        };
        world.frame(kFrame);
        EXPECT_EQ(take(log), c.sameFrame);
        world.frame(kFrame);
        EXPECT_EQ(take(log), c.nextFrame);
    }
}

TEST(Lifecycle, AwakeWaitsForTheFirstActivation) {
    World world;
    Log log;
    GameObject& parent = world.createObject("P");
    parent.setActive(false);
    // C's own object is switched on, but its parent is not, and that is enough to hold back its
    // awake.
    Probe& c = addProbe(world, log, "C", &parent, false);
    frames(world, 2);
    EXPECT_EQ(take(log), "");
    EXPECT_FALSE(c.isActiveAndEnabled());

    parent.setActive(true);
    EXPECT_EQ(take(log), "C.awake C.onEnable");
    parent.setActive(false);
    parent.setActive(true);
    world.frame(kFrame);
    // Switching off and on before the first frame repeats onDisable and onEnable but not awake,
    // and start still runs just once.
    EXPECT_EQ(take(log), "C.onDisable C.onEnable C.start");

    // An object destroyed before it ever woke gets no hooks at all.
    GameObject& sleeper = world.createObject("S");
    // Switched off before the component is added, because adding one to an active object wakes it
    // straight away.
    sleeper.setActive(false);
    sleeper.addComponent<Probe>(log, "S");
    world.destroy(sleeper);
    world.frame(kFrame);
    EXPECT_EQ(take(log), "");
}

TEST(Lifecycle, BuildBatchWakesTheWholeTreeAtItsEnd) {
    World world;
    Log log;
    GameObject& asleep = world.createObject("Old");
    asleep.setActive(false);
    asleep.addComponent<Probe>(log, "Old", false);

    // From here until endBuild, awake and onEnable are held back, so a component can find siblings
    // and children that are added after it.
    world.beginBuild();
    GameObject& root = world.createObject("Root");
    Probe& r = root.addComponent<Probe>(log, "R", false);
    // Tells the outcomes apart: -1 means awake did not run, -2 that it ran but found no Marker,
    // and 7 that it saw the finished child.
    int seen = -1;
    r.on["awake"] = [&] {
        const Marker* m = root.getComponentInChildren<Marker>();
        seen = m ? m->value : -2;
    };
    GameObject& child = world.createObject("Child", &root);
    child.addComponent<Marker>().value = 7;  // set after addComponent, before any awake
    child.addComponent<Probe>(log, "C", false);
    // Instantiating a prefab inside the batch must not wake its objects early; they wait for the
    // outer endBuild.
    engine::Prefab nested{"Nested", [&](GameObject& o) { o.addComponent<Probe>(log, "N", false); }};
    world.instantiate(nested, {}, {});
    GameObject& hidden = world.createObject("Hidden");
    hidden.addComponent<Probe>(log, "H", false);
    hidden.setActive(false);
    asleep.setActive(true);  // made before the batch, woken with it
    EXPECT_EQ(take(log), "");

    world.endBuild();
    // The objects made in the batch wake in creation order, each with onEnable right after awake.
    // Old follows although it is older, since it was only activated at the end. Hidden is off when
    // the batch ends, so it stays asleep.
    EXPECT_EQ(take(log), "R.awake R.onEnable C.awake C.onEnable N.awake N.onEnable Old.awake Old.onEnable");
    EXPECT_EQ(seen, 7);
    hidden.setActive(true);
    EXPECT_EQ(take(log), "H.awake H.onEnable");
}

TEST(Lifecycle, DestroyDisablesTheTreeThenDestroysItParentsFirst) {
    World world;
    Log log;
    GameObject& p = world.createObject("P");
    p.addComponent<Probe>(log, "P1", false);
    p.addComponent<Probe>(log, "P2", false);
    addProbe(world, log, "C", &p, false);
    Probe& off = addProbe(world, log, "Off", &p, false);  // awoken, then switched off
    // Off has been awake, so it is owed an onDestroy, but its onDisable has already run here and
    // must not come again.
    off.setEnabled(false);
    GameObject& never = world.createObject("Never", &p);
    never.setActive(false);
    never.addComponent<Probe>(log, "Never", false);
    world.frame(kFrame);
    take(log);

    world.destroy(p);
    // The whole tree is marked destroyed at once, while the hooks wait for the end of the frame.
    EXPECT_TRUE(never.destroyed());  // through its parent
    world.frame(kFrame);
    // The whole tree is disabled before the first onDestroy runs, so no component sees a sibling
    // or child destroyed while it is being disabled. Never was not awake at any time and gets no
    // hooks.
    EXPECT_EQ(take(log),
              "P1.onDisable P2.onDisable C.onDisable P1.onDestroy P2.onDestroy C.onDestroy Off.onDestroy");
    EXPECT_EQ(world.liveObjectCount(), 0u);
}

TEST(Lifecycle, ParentAndChildDestroyedInOneFrameGoOnce) {
    for (bool parentFirst : {true, false}) {
        SCOPED_TRACE(parentFirst ? "parent first" : "child first");
        World world;
        Log log;
        Probe& p = addProbe(world, log, "P", nullptr, false);
        Probe& c = addProbe(world, log, "C", &p.gameObject(), false);
        take(log);
        world.destroy(parentFirst ? p.gameObject() : c.gameObject());
        world.destroy(parentFirst ? c.gameObject() : p.gameObject());
        world.frame(kFrame);
        // Parent first, both go as one tree: the two onDisable calls, then the two onDestroy
        // calls. Child first, the child is taken down completely by itself and the parent follows
        // alone. Either way, each hook runs once per object.
        EXPECT_EQ(take(log), parentFirst ? "P.onDisable C.onDisable P.onDestroy C.onDestroy"
                                         : "C.onDisable C.onDestroy P.onDisable P.onDestroy");
        EXPECT_EQ(world.liveObjectCount(), 0u);
    }
}

TEST(Lifecycle, TeardownHooksMayDestroyAndCreate) {
    World world;
    Log log;
    Probe& a = addProbe(world, log, "A", nullptr, false);
    Probe& b = addProbe(world, log, "B", nullptr, false);
    // Runs while the world is already removing objects, so both the list of objects to destroy and
    // the list of live ones change during the sweep.
    a.on["onDestroy"] = [&] {
        world.destroy(b.gameObject());
        addProbe(world, log, "N", nullptr, false);
    };
    world.frame(kFrame);
    take(log);
    world.destroy(a.gameObject());
    world.frame(kFrame);
    // B is destroyed in the same sweep that A's hook added it to. N wakes as soon as it is made
    // and survives, but has to wait for the next frame for its start.
    EXPECT_EQ(take(log), "A.onDisable A.onDestroy N.awake N.onEnable B.onDisable B.onDestroy");
    EXPECT_EQ(world.liveObjectCount(), 1u);
    world.frame(kFrame);
    EXPECT_EQ(take(log), "N.start");
}

TEST(Lifecycle, ComponentSwitchGatesStartAndUpdates) {
    World world;
    Log log;
    Probe& a = addProbe(world, log, "A");
    a.logFixed = false;
    a.setEnabled(false);
    world.frame(kFrame);
    // Start is missing because the component was off when the frame came; it runs in the first
    // frame after it is switched on again.
    EXPECT_EQ(take(log), "A.awake A.onEnable A.onDisable");  // awake runs even when switched off later

    a.setEnabled(true);
    world.frame(kFrame);
    // Off and on between two frames runs onDisable and onEnable again, but start is not repeated.
    a.setEnabled(false);
    a.setEnabled(true);
    world.frame(kFrame);
    EXPECT_EQ(take(log), "A.onEnable A.start A.update A.lateUpdate A.onDisable A.onEnable A.update A.lateUpdate");
}

TEST(Lifecycle, ObjectSwitchedOffInsideOnEnableStaysOff) {
    World world;
    Log log;
    GameObject& o = world.createObject("O");
    // Off while both components are added, so that a single setActive(true) below wakes them in
    // one walk, X before Y.
    o.setActive(false);
    Probe& x = o.addComponent<Probe>(log, "X", false);
    Probe& y = o.addComponent<Probe>(log, "Y", false);
    // Switches the object off in the middle of its own activation. The walk has to notice this and
    // stop, so Y gets neither awake nor onEnable, and X gets the onDisable that matches its
    // onEnable.
    x.on["onEnable"] = [&] { o.setActive(false); };
    o.setActive(true);
    EXPECT_EQ(take(log), "X.awake X.onEnable X.onDisable");
    EXPECT_FALSE(o.activeInHierarchy());
    EXPECT_FALSE(y.isActiveAndEnabled());
}

}  // namespace
