/*
 * Runs scale tweens frame by frame and checks the scales, completion calls and running state they
 * leave behind. Time advances only through World::frame in fixed steps of a sixtieth of a second,
 * so each wait is a count of frames. The tween functions and the time scale are reached without an
 * instance and are not tied to one object, so a test that changes the time scale has to set it
 * back. ScaleTransition is tested the same way, as a component that plays such tweens on its own
 * object.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/ui/ScaleTransition.h"
#include "engine/ui/Tween.h"

namespace {

using engine::GameObject;
using engine::Time;
using engine::Vec3;
namespace tween = engine::tween;
using tween::Ease;

constexpr float kFrame = 1.0f / 60;

TEST(Ease, CurvesStartAtZeroEndAtOneAndPassTheMiddle) {
    struct Case {
        Ease ease;
        float half;
    };
    // At the midpoint, 0.5 squared is 0.25 for the ease in, and 1 - 0.25 = 0.75 for its mirror
    // image. The combined curve meets in the middle at 0.5.
    for (const Case c : {Case{Ease::Linear, 0.5f}, Case{Ease::InQuad, 0.25f}, Case{Ease::OutQuad, 0.75f},
                         Case{Ease::InOutQuad, 0.5f}}) {
        EXPECT_FLOAT_EQ(tween::evaluate(c.ease, 0.0f), 0.0f);
        EXPECT_FLOAT_EQ(tween::evaluate(c.ease, 0.5f), c.half);
        EXPECT_FLOAT_EQ(tween::evaluate(c.ease, 1.0f), 1.0f);
    }
    // Out-back peaks about 10% past the end before settling on it.
    float peak = 0.0f;
    // Sampling in steps of 0.01 is fine enough to find the peak within the tolerance below.
    for (int i = 0; i <= 100; ++i) peak = std::max(peak, tween::evaluate(Ease::OutBack, i / 100.0f));
    EXPECT_NEAR(peak, 1.1f, 0.01f);
    EXPECT_FLOAT_EQ(tween::evaluate(Ease::OutBack, 0.0f), 0.0f);
    EXPECT_FLOAT_EQ(tween::evaluate(Ease::OutBack, 1.0f), 1.0f);
}

class TweenTest : public ::testing::Test {
protected:
    // Starts at scale zero, so any visible scale afterwards comes from a tween.
    GameObject& popup() {
        GameObject& o = world.createObject("Popup");
        o.transform().setLocalScale(Vec3(0.0f));
        return o;
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) world.frame(kFrame);
    }
    engine::World world;
};

TEST_F(TweenTest, OutBackOvershootsMidwayAndEndsExactlyOnTheTarget) {
    GameObject& o = popup();
    int done = 0;
    tween::scale(o, Vec3(1.0f), 0.25f).setOnComplete([&] { ++done; });
    float highest = 0.0f;
    // Thirty frames are half a second, twice the tween's length, so the count below would also
    // catch a second completion call. The highest scale is sampled every frame because the
    // overshoot is gone by the end.
    for (int i = 0; i < 30; ++i) {
        world.frame(kFrame);
        highest = std::max(highest, o.transform().localScale().x);
    }
    EXPECT_GT(highest, 1.05f);
    // Compared exactly: the last step has to land on the target itself, not on a rounded value
    // near it.
    EXPECT_EQ(o.transform().localScale(), Vec3(1.0f));
    EXPECT_EQ(done, 1);
    EXPECT_FALSE(tween::isTweening(o));
}

TEST_F(TweenTest, CancelStopsWhereItIsWithoutCompleting) {
    GameObject& a = popup();
    GameObject& b = popup();
    bool completed = false;
    tween::scale(a, Vec3(1.0f), 1.0f, Ease::Linear).setOnComplete([&] { completed = true; });
    const auto other = tween::scale(b, Vec3(2.0f), 1.0f, Ease::Linear);
    // Ten of the sixty frames, so the linear tween is stopped about a sixth of the way.
    frames(10);
    tween::cancel(a);
    const Vec3 stopped = a.transform().localScale();
    EXPECT_GT(stopped.x, 0.0f);
    // The second tween has had 70 frames by now and needed 60, while the cancelled one must not
    // have moved.
    frames(60);
    EXPECT_EQ(a.transform().localScale(), stopped);
    EXPECT_FALSE(completed);
    EXPECT_EQ(b.transform().localScale(), Vec3(2.0f)) << "the other object's tween ran on";

    tween::scale(a, Vec3(3.0f), 1.0f);
    tween::scale(b, Vec3(3.0f), 1.0f);
    frames(2);
    tween::cancelAll();
    // The count is read after one more frame, not straight after the cancel.
    frames(1);
    EXPECT_EQ(tween::runningCount(), 0u);
    // This tween finished long ago; its id can still be asked about and reports not running.
    EXPECT_FALSE(tween::isRunning(other.id()));
}

TEST_F(TweenTest, TimeScaleZeroFreezesGameTimeTweensOnly) {
    GameObject& paused = popup();
    GameObject& realtime = popup();
    tween::scale(paused, Vec3(1.0f), 0.25f);
    tween::scale(realtime, Vec3(1.0f), 0.25f).setIgnoreTimeScale();
    frames(1);  // both begin
    Time::setTimeScale(0.0f);
    // Taken after one frame, so the check covers a tween stopped partway and not one that has yet
    // to begin.
    const Vec3 frozen = paused.transform().localScale();
    frames(30);
    EXPECT_EQ(paused.transform().localScale(), frozen);
    EXPECT_EQ(realtime.transform().localScale(), Vec3(1.0f));
    // Lets the paused tween finish, and puts back a static setting that would otherwise carry over
    // into later tests.
    Time::setTimeScale(1.0f);
    frames(30);
    EXPECT_EQ(paused.transform().localScale(), Vec3(1.0f));
}

TEST_F(TweenTest, DelayWaitsAndDestroyedObjectsAreDropped) {
    GameObject& late = popup();
    tween::scale(late, Vec3(1.0f), 0.1f, Ease::Linear).setDelay(0.5f);
    // 25 frames are about 0.42 s, still inside the delay of 0.5 s. The 20 that follow make 0.75 s,
    // past the delay and the 0.1 s tween together.
    frames(25);
    EXPECT_EQ(late.transform().localScale(), Vec3(0.0f));
    frames(20);
    EXPECT_EQ(late.transform().localScale(), Vec3(1.0f));

    GameObject& gone = popup();
    bool completed = false;
    tween::scale(gone, Vec3(1.0f), 1.0f).setOnComplete([&] { completed = true; });
    frames(2);
    world.destroy(gone);
    // Destroying the object must end its tween without a completion call, as the callback would
    // otherwise report an animation that never finished.
    frames(2);
    EXPECT_EQ(tween::runningCount(), 0u);
    EXPECT_FALSE(completed);
}

TEST_F(TweenTest, ScaleTransitionGrowsFromZeroWhenEnabled) {
    GameObject& button = world.createObject("MissionButton");
    // The scale set here is the one the transition grows towards, so a target other than 1 shows
    // that the object's own scale is used.
    button.transform().setLocalScale(Vec3(2.0f));
    auto& grow = button.addComponent<engine::ui::ScaleTransition>();
    grow.duration = 0.3f;
    frames(1);  // plays before its first frame
    EXPECT_LT(button.transform().localScale().x, 1.0f);
    frames(30);
    EXPECT_EQ(button.transform().localScale(), Vec3(2.0f));
    EXPECT_FALSE(grow.isPlaying());

    grow.setEnabled(false);
    grow.setEnabled(true);  // enabling plays it again
    // No frame has passed since enabling, so the scale drops to zero at once and the full-size
    // button does not flash up first.
    EXPECT_EQ(button.transform().localScale(), Vec3(0.0f));
    // Five frames are about 0.08 s of 0.3 s, so the disable below interrupts a transition that is
    // still growing.
    frames(5);
    grow.setEnabled(false);
    EXPECT_EQ(button.transform().localScale(), Vec3(2.0f)) << "disabling restores the original scale";
}

TEST_F(TweenTest, ScaleTransitionPulsesForEver) {
    GameObject& button = world.createObject("DailyButton");
    auto& pulse = button.addComponent<engine::ui::ScaleTransition>();
    pulse.mode = engine::ui::ScaleTransition::Mode::Pulse;
    pulse.duration = 0.5f;
    pulse.pulseScale = 1.2f;
    // Both start outside the range of the pulse, so the first frame replaces them.
    float low = 10.0f, high = 0.0f;
    // 300 frames are 5 s, ten times the duration, so an animation that ran only once or twice
    // would have ended before the isPlaying check.
    for (int i = 0; i < 300; ++i) {
        world.frame(kFrame);
        const float s = button.transform().localScale().x;
        low = std::min(low, s);
        high = std::max(high, s);
    }
    EXPECT_NEAR(low, 1.0f, 0.01f);
    EXPECT_NEAR(high, 1.2f, 0.01f);
    EXPECT_TRUE(pulse.isPlaying());
    pulse.stop();
    // Stopping restores the original scale, wherever in the pulse it happens.
    EXPECT_EQ(button.transform().localScale(), Vec3(1.0f));
    EXPECT_FALSE(tween::isTweening(button));
}

}  // namespace
