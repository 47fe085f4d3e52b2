// Delayed calls by name and timed routines.
#include <gtest/gtest.h>

#include "engine/core/Routine.h"
#include "engine/core/Time.h"
#include "tests/core/Probe.h"

namespace {

using namespace coretest;
using engine::Routine;
using engine::Time;
using engine::World;

// "text@frame", so logs show when things ran.
void note(Log* log, const std::string& text) { log->push_back(text + "@" + std::to_string(Time::frameCount())); }

class Delayed : public ::testing::Test {
protected:
    Marker& host(const char* name = "host") { return world.createObject(name).addComponent<Marker>(); }
    // The text is copied into the callback, while the log is reached through the fixture; the
    // frame number is read when the call runs, not here.
    std::function<void()> noter(const std::string& text) {
        return [this, text] { note(&log, text); };
    }

    // Declared before world and so destroyed after it: routines and probes still alive when the
    // world goes can write here.
    Log log;
    World world;
};

TEST_F(Delayed, InvokeRunsOnTheFirstFrameItIsDue) {
    // At 60 frames a second 0.05 s is 3 frames and 0.1 s is 6. A delay of 0 still waits for the
    // first frame.
    const struct {
        float delay;
        int frame;
    } cases[] = {{0.0f, 1}, {0.05f, 3}, {0.1f, 6}, {1.0f, 60}};
    Marker& h = host();
    for (const auto& c : cases) h.invoke("at" + std::to_string(c.frame), c.delay, noter("at" + std::to_string(c.frame)));
    frames(world, 70);
    EXPECT_EQ(take(log), "at1@1 at3@3 at6@6 at60@60");
    EXPECT_EQ(world.scheduler().invokeCount(), 0u);
}

TEST_F(Delayed, InvokeRepeatingKeepsItsRate) {
    Marker& h = host();
    // Due at 0.1, 0.35, 0.6 and 0.85 s, which are frames 6, 21, 36 and 51; the next, at 1.1 s, is
    // frame 66 and past the 60 run here.
    h.invokeRepeating("tick", 0.1f, 0.25f, noter("tick"));
    frames(world, 60);
    EXPECT_EQ(take(log), "tick@6 tick@21 tick@36 tick@51");
    EXPECT_TRUE(h.isInvoking("tick"));
}

TEST_F(Delayed, CancelTakesOnlyThatNameOfThatOwner) {
    Marker& a = host("a");
    Marker& b = host("b");
    a.invoke("x", 0.0f, noter("a.x"));
    a.invoke("x", 0.1f, noter("a.x2"));
    a.invoke("y", 0.0f, noter("a.y"));
    b.invoke("x", 0.0f, noter("b.x"));
    // Takes both of a's pending x calls at once, the one due now and the later one.
    a.cancelInvoke("x");
    EXPECT_FALSE(a.isInvoking("x"));
    EXPECT_TRUE(a.isInvoking("y"));
    EXPECT_TRUE(b.isInvoking("x"));
    world.frame(kFrame);
    EXPECT_EQ(take(log), "a.y@1 b.x@1");

    b.invokeRepeating("r", 0.0f, 0.1f, noter("b.r"));
    b.invoke("s", 0.0f, noter("b.s"));
    b.cancelInvoke();
    frames(world, 10);
    EXPECT_EQ(take(log), "");
}

TEST_F(Delayed, CallsDieWithTheirComponentButOutliveItsObjectSwitch) {
    Marker& doomed = host("doomed");
    Marker& sleeper = host("sleeper");
    doomed.invokeRepeating("tick", 0.0f, kFrame, noter("doomed"));
    sleeper.invoke("wake", 0.05f, noter("sleeper"));
    sleeper.gameObject().setActive(false);
    // Only marks the object until the end of the frame, so its tick still runs in frame 1. An
    // inactive object keeps its calls, and sleeper's runs after 0.05 s, in frame 3.
    world.destroy(doomed.gameObject());
    frames(world, 5);
    EXPECT_EQ(take(log), "doomed@1 sleeper@3");  // runs once in the frame of its destroy
    EXPECT_EQ(world.scheduler().invokeCount(), 0u);
}

TEST_F(Delayed, CallsMayScheduleAndCancelCallsWhileTheyRun) {
    Marker& h = host();
    bool invokingInside = true;
    h.invoke("first", 0.0f, [&] {
        note(&log, "first");
        invokingInside = h.isInvoking("first");
        h.invoke("spawned", 0.0f, noter("spawned"));  // waits for the next pass
        h.cancelInvoke("later");                      // due in this same pass
    });
    h.invoke("later", 0.0f, noter("later"));
    int ticks = 0;
    h.invokeRepeating("self", 0.0f, kFrame, [&] {
        note(&log, "self");
        if (++ticks == 2) h.cancelInvoke("self");
    });
    frames(world, 4);
    EXPECT_EQ(take(log), "first@1 self@1 self@2 spawned@2");
    EXPECT_FALSE(invokingInside);
}

TEST_F(Delayed, ASoonerCallAskedForLaterStillRunsOnTime) {
    Marker& h = host();
    h.invoke("far", 1.0f, noter("far"));
    frames(world, 10);
    // Asked for at frame 10 and due 3 frames later, at 13; inner adds 6 more, which is 19. A
    // scheduler that slept until far's frame 60 would miss both.
    h.invoke("soon", 0.05f, [&] {
        note(&log, "soon");
        h.invoke("inner", 0.1f, noter("inner"));  // asked for from inside a pass
    });
    frames(world, 60);
    EXPECT_EQ(take(log), "soon@13 inner@19 far@60");
}

TEST_F(Delayed, NothingRunsAtTimeScaleZero) {
    Marker& h = host();
    h.invoke("now", 0.0f, noter("now"));
    h.invokeRepeating("tick", 0.0f, kFrame, noter("tick"));
    // Frames go on being counted while game time stands still, so the held calls come out in frame
    // 6.
    Time::setTimeScale(0.0f);
    frames(world, 5);
    EXPECT_EQ(take(log), "");
    Time::setTimeScale(1.0f);
    world.frame(kFrame);
    EXPECT_EQ(take(log), "now@6 tick@6");
}

// ---- routines ----

// Logs on destruction, so a test sees a stopped routine's frame freed.
struct Guard {
    Log* log;
    ~Guard() { log->push_back("freed"); }
};

// wait is taken by value and so lives in the routine's frame across the suspension. guard lives
// there too: it logs freed when the body ends or when a waiting routine is destroyed, but not if
// the body never began.
Routine waitThenNote(Log* log, engine::WaitFor wait) {
    Guard guard{log};
    note(log, "begin");
    co_await wait;
    note(log, "end");
}

Routine everyFrame(Log* log, int times) {
    for (int i = 0; i < times; ++i) {
        co_await engine::nextFrame();
        note(log, "tick");
    }
}

class Routines : public Delayed {
protected:
    // Takes the fake clock out again, as the source is shared and would reach later tests.
    ~Routines() override { Time::setRealtimeSource(nullptr); }
    static inline double fakeNow = 0.0;
};

TEST_F(Routines, GameTimeWaitStandsStillAtTimeScaleZero) {
    Marker& h = host();
    h.startRoutine(waitThenNote(&log, engine::wait(0.5)));
    EXPECT_EQ(take(log), "begin@0");  // at once, up to the first wait
    frames(world, 10);
    Time::setTimeScale(0.0f);
    frames(world, 100);
    EXPECT_EQ(take(log), "");
    Time::setTimeScale(1.0f);
    // 0.5 s is 30 frames: 10 ran before the stop, the 100 frozen ones add nothing, and 20 more end
    // the wait at frame 130.
    frames(world, 30);
    EXPECT_EQ(take(log), "end@130 freed");
    EXPECT_EQ(world.scheduler().routineCount(), 0u);
}

TEST_F(Routines, RealtimeWaitFollowsTheRealClockAtAnyScale) {
    // A start away from zero shows that time is counted from it: after 10 steps of 0.5 the clock
    // reads 5, not 105. The wait of 4 s ends with step 8.
    fakeNow = 100.0;
    Time::setRealtimeSource([] { return fakeNow; });
    Marker& h = host();
    h.startRoutine(waitThenNote(&log, engine::waitRealtime(4.0)));
    Time::setTimeScale(0.0f);
    for (int i = 0; i < 10; ++i) {
        fakeNow += 0.5;
        world.frame(kFrame);
    }
    EXPECT_FLOAT_EQ(Time::realtimeSinceStartup(), 5.0f);
    EXPECT_EQ(take(log), "begin@0 end@8 freed");
}

TEST_F(Routines, FrameAndConditionWaits) {
    Marker& h = host();
    h.startRoutine(everyFrame(&log, 3));  // outside a frame: the first frame resumes it
    frames(world, 5);
    EXPECT_EQ(take(log), "tick@1 tick@2 tick@3");

    Probe& p = world.createObject("p").addComponent<Probe>(log, "p", false);
    // Started inside frame 6, nextFrame means frame 7. Started between frames, as above, it means
    // the very next one to run.
    p.on["start"] = [&] { p.startRoutine(everyFrame(&log, 1)); };  // inside frame 6
    bool go = false;
    h.startRoutine(waitThenNote(&log, engine::waitUntil([&] { return go; })));
    frames(world, 3);
    go = true;
    world.frame(kFrame);
    EXPECT_EQ(take(log), "p.awake p.onEnable begin@5 p.start tick@7 end@9 freed");
}

TEST(RoutineOwner, StopsWithTheObjectButNotWithTheComponentSwitch) {
    const struct {
        const char* what;
        std::function<void(World&, Marker&)> act;
        const char* after;
    } cases[] = {
        {"stopAllRoutines", [](World&, Marker& h) { h.stopAllRoutines(); }, "freed"},
        {"deactivate", [](World&, Marker& h) { h.gameObject().setActive(false); }, "freed"},
        {"deactivate parent",
         [](World& w, Marker& h) {
             engine::GameObject& parent = w.createObject("parent");
             h.gameObject().setParent(&parent);
             parent.setActive(false);
         },
         "freed"},
        {"destroy", [](World& w, Marker& h) { w.destroy(h.gameObject()); }, "freed"},
        {"disable the component", [](World&, Marker& h) { h.setEnabled(false); }, "end@30 freed"},
    };
    // Each case gets a new world and log, runs 10 frames and then acts. Where the routine is
    // stopped only the guard writes; with just the component disabled the 0.5 s wait ends as
    // usual, at frame 30.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Log log;
        World world;
        Marker& h = world.createObject("h").addComponent<Marker>();
        h.startRoutine(waitThenNote(&log, engine::wait(0.5)));
        frames(world, 10);
        take(log);
        c.act(world, h);
        frames(world, 30);
        EXPECT_EQ(take(log), c.after);
        EXPECT_EQ(world.scheduler().routineCount(), 0u);
    }
}

Routine childRoutine(Log* log) {
    note(log, "child begin");
    co_await engine::nextFrame();
    note(log, "child end");
}

Routine parentRoutine(Log* log, engine::Component* self, engine::Component* other) {
    Guard guard{log};
    note(log, "parent begin");
    other->startRoutine(childRoutine(log));
    note(log, "parent started child");
    co_await engine::nextFrame();
    // Stopping the routine that is running does not free it at once: it goes on to its next
    // co_await and is freed there. The child survives since it was started on other, not on self.
    self->stopAllRoutines();
    note(log, "parent stopped itself");  // runs on to its next wait
    co_await engine::nextFrame();
    note(log, "never");
}

TEST_F(Routines, RoutineStartsAnotherAndStopsItself) {
    Marker& a = host("a");
    Marker& b = host("b");
    a.startRoutine(parentRoutine(&log, &a, &b));
    EXPECT_EQ(take(log), "parent begin@0 child begin@0 parent started child@0");
    frames(world, 3);
    EXPECT_EQ(take(log), "parent stopped itself@1 freed child end@1");
    EXPECT_EQ(world.scheduler().routineCount(), 0u);
}

Routine switchOwnObjectOff(Log* log, engine::Component* self) {
    co_await engine::nextFrame();
    // Deactivating the object stops its routines, this one included, with the same delay until the
    // next wait.
    self->gameObject().setActive(false);
    note(log, "switched off");
    co_await engine::nextFrame();
    note(log, "never");
}

TEST_F(Routines, RoutineThatDeactivatesItsOwnObjectEnds) {
    Marker& h = host();
    h.startRoutine(switchOwnObjectOff(&log, &h));
    frames(world, 3);
    EXPECT_EQ(take(log), "switched off@1");
    EXPECT_EQ(world.scheduler().routineCount(), 0u);
}

TEST_F(Routines, InactiveObjectStartsNothing) {
    Marker& h = host();
    h.gameObject().setActive(false);
    // Neither begin nor freed is logged: calling the routine function does not start its body, so
    // the guard is never made.
    h.startRoutine(waitThenNote(&log, engine::nextFrame()));
    frames(world, 2);
    EXPECT_EQ(take(log), "");  // dropped before its body ever ran
    EXPECT_EQ(world.scheduler().routineCount(), 0u);
}

}  // namespace
