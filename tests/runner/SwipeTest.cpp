/*
 * Feeds made-up touches, mouse drags and keys to the swipe input and checks which mode comes out,
 * then how long that mode lasts and what the track's triggers make of it. Each input helper
 * replaces the whole input frame and runs one world frame. The result is read from the static
 * SwipeControl::CurrentMode. Tests of timing and corners skip the input and call Swiped directly,
 * which works without a run in progress.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiEvents.h"
#include "tests/runner/RunnerFixture.h"

namespace runner_test {
namespace {

using runner_test::PrintTo;

using engine::Vec2;

// What CurrentMode holds while no swipe is in force, both before the first one and after a reset.
constexpr int kNone = -1;
const Vec2 kTallScreen{1080, 1920};

class Swipes : public RunnerFixture {
protected:
    // Fingers left out of the list are simply absent from that frame, so a test must list each
    // finger that is still down.
    void touches(std::vector<engine::Touch> list) {
        engine::InputFrame frame;
        frame.windowSize = glm::ivec2(kTallScreen);
        frame.touches = std::move(list);
        setInput(frame);
        frames(1);
    }
    void touch(engine::TouchPhase phase, Vec2 at) { touches({{0, phase, at, Vec2(0.0f)}}); }

    void mouse(bool down, Vec2 at) {
        engine::InputFrame frame;
        // Sets either the press or the release edge of button 0; the held bit below has to agree
        // with it.
        frame.mousePosition = at;
        (down ? frame.mouse.down : frame.mouse.up).set(0);
        frame.mouse.held.set(0, down);
        setInput(frame);
        frames(1);
    }
    // Two frames with no movement between them, so only the end points can decide the swipe.
    void drag(Vec2 from, Vec2 to) {
        mouse(true, from);
        mouse(false, to);
    }

    // The key counts as pressed and held for this frame; the next helper call replaces the frame
    // and so lets go of it.
    void key(engine::Key k) {
        engine::InputFrame frame;
        frame.keys.down.set(static_cast<size_t>(k));
        frame.keys.held.set(static_cast<size_t>(k));
        setInput(frame);
        frames(1);
    }

    void runOnTheOpenStretch() { runFrom(kOpenZ); }

    SwipeEnableDisable& corner() { return *world.find("Corner")->getComponent<SwipeEnableDisable>(); }
    // Runs until the runner has entered the corner trigger.
    void runIntoCorner() {
        // Entering the corner schedules DisableSwipeControl, so the pending call serves as the
        // sign of entry. The loop gives up after 120 frames, two seconds.
        for (int i = 0; i < 120 && !corner().isInvoking("DisableSwipeControl"); ++i) frames(1);
        ASSERT_TRUE(corner().isInvoking("DisableSwipeControl"));
    }
};

TEST_F(Swipes, FirstPressInStartStartsTheRun) {
    ASSERT_FALSE(swipes->enabled());  // the HUD holds the input back during the count-down
    GameManager::gameState = GameState::Start;
    // Works while the component is still disabled, and the fixture's play() relies on that: it
    // makes this call before enabling the input.
    swipes->OnMOVEDOWN();
    EXPECT_EQ(GameManager::gameState, GameState::Playing);
    EXPECT_TRUE(followCamera->enabled());
    EXPECT_TRUE(playing("Run_d1"));
    EXPECT_EQ(SoundManager::instance()->bgmLoop->volume(), 0.5f);
}

struct TouchCase {
    const char* name;
    Vec2 move;  // pixels on a 1080 x 1920 screen
    int mode;
};

class TouchPath : public Swipes, public testing::WithParamInterface<TouchCase> {};

// The mode is read after a single Moved frame, with the finger still down, so no lift is needed to
// complete a swipe.
TEST_P(TouchPath, ClassifiesByScreenFractionsWhileTheFingerMoves) {
    engine::Platform::setRunningPlatform(engine::RuntimePlatform::Android);
    runOnTheOpenStretch();
    const Vec2 start{540, 960};
    touch(engine::TouchPhase::Began, start);
    touch(engine::TouchPhase::Moved, start + GetParam().move);
    EXPECT_EQ(SwipeControl::CurrentMode, GetParam().mode);
}

// Horizontal moves count as a share of 1080 and vertical ones of 1920. For {50, 60} that is 4.6%
// against 3.1%, so right wins. The smallest move that counts lies between 0.5% and 2%.
INSTANTIATE_TEST_SUITE_P(
    Runner, TouchPath,
    testing::Values(TouchCase{"HalfPercentOfWidthIsNothing", {5.4f, 0}, kNone},
                    TouchCase{"TwoPercentRight", {21.6f, 0}, SwipeControl::MODE_RIGHT},
                    TouchCase{"TwoPercentLeft", {-21.6f, 0}, SwipeControl::MODE_LEFT},
                    // More pixels up than right, but the smaller share of the tall screen.
                    TouchCase{"ScaledNotByPixels", {50, 60}, SwipeControl::MODE_RIGHT},
                    TouchCase{"Up", {10, 100}, SwipeControl::MODE_FLYING},
                    TouchCase{"Down", {-10, -100}, SwipeControl::MODE_ROLLING}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Swipes, TouchGivesOneSwipeAndIgnoresTheRestOfIt) {
    engine::Platform::setRunningPlatform(engine::RuntimePlatform::Android);
    runOnTheOpenStretch();
    touch(engine::TouchPhase::Began, {540, 960});
    touch(engine::TouchPhase::Moved, {440, 960});
    ASSERT_EQ(SwipeControl::CurrentMode, SwipeControl::MODE_LEFT);
    // Upward by 540 of 1920 pixels, which would be a jump if the first swipe had not already used
    // up this touch.
    touch(engine::TouchPhase::Moved, {440, 1500});
    EXPECT_EQ(SwipeControl::CurrentMode, SwipeControl::MODE_LEFT);
}

TEST_F(Swipes, SecondFingerCancelsTheTracking) {
    engine::Platform::setRunningPlatform(engine::RuntimePlatform::Android);
    runOnTheOpenStretch();
    touch(engine::TouchPhase::Began, {540, 960});
    touches({{0, engine::TouchPhase::Stationary, {540, 960}, {}}, {1, engine::TouchPhase::Began, {100, 100}, {}}});
    // The first finger alone again, 200 pixels to the right. It needs a new Began before it can
    // swipe.
    touch(engine::TouchPhase::Moved, {740, 960});
    EXPECT_EQ(SwipeControl::CurrentMode, kNone);
}

// The platform is left as the fixture set it. The same kind of move that swipes on Android gives
// nothing here.
TEST_F(Swipes, TouchPathIsThePhoneOnly) {
    runOnTheOpenStretch();
    touch(engine::TouchPhase::Began, {540, 960});
    touch(engine::TouchPhase::Moved, {740, 960});
    EXPECT_EQ(SwipeControl::CurrentMode, kNone);
}

struct DragCase {
    const char* name;
    float degrees;  // from the left-pointing axis
    bool upward;
    float length;
    int mode;
};

class ReleasePath : public Swipes, public testing::WithParamInterface<DragCase> {};

TEST_P(ReleasePath, ClassifiesTheDragByItsAngle) {
    const DragCase& c = GetParam();
    runOnTheOpenStretch();
    const float a = glm::radians(c.degrees);
    const Vec2 start{300, 500};
    // The angle turns from left (0) through straight down or up (90) to right (180), with y
    // growing upward. 60 degrees downward over 100 pixels ends at about (250, 413).
    const Vec2 along{-std::cos(a), (c.upward ? 1.0f : -1.0f) * std::sin(a)};
    drag(start, start + along * c.length);
    EXPECT_EQ(SwipeControl::CurrentMode, c.mode);
    // The press point is recorded even when the drag turns out to be a tap or is dropped.
    EXPECT_EQ(swipes->touchStartingPos, start);
}

// The rows pin the borders from both sides. Downward drags go left at 30 degrees, give nothing at
// 60 and 66 and roll from 68; upward ones have no such gap between the rows, going left at 44 and
// jumping at 60.
INSTANTIATE_TEST_SUITE_P(Runner, ReleasePath,
                         testing::Values(DragCase{"NinePixelsIsATap", 90, false, 9, kNone},
                                         DragCase{"StraightDown", 90, false, 100, SwipeControl::MODE_ROLLING},
                                         DragCase{"DownLeftAt60IsDropped", 60, false, 100, kNone},
                                         DragCase{"DownLeftAt66IsDropped", 66, false, 100, kNone},
                                         DragCase{"DownLeftAt68", 68, false, 100, SwipeControl::MODE_ROLLING},
                                         DragCase{"DownLeftAt30", 30, false, 100, SwipeControl::MODE_LEFT},
                                         DragCase{"DownRightAt110", 110, false, 100, SwipeControl::MODE_ROLLING},
                                         DragCase{"UpLeftAt60", 60, true, 100, SwipeControl::MODE_FLYING},
                                         DragCase{"UpLeftAt44", 44, true, 100, SwipeControl::MODE_LEFT},
                                         DragCase{"UpRightAt140", 140, true, 100, SwipeControl::MODE_RIGHT},
                                         DragCase{"StraightLeft", 0, false, 100, SwipeControl::MODE_LEFT},
                                         DragCase{"StraightRight", 180, false, 100, SwipeControl::MODE_RIGHT}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Swipes, PressOnAWidgetIsNotASwipe) {
    engine::ui::Canvas::setScreenSize({540, 960});
    GameObject& canvas = world.createObject("Canvas");
    canvas.addComponent<engine::ui::Canvas>();
    GameObject& button = world.createObject("PauseButton", &canvas);
    button.addComponent<engine::ui::RectTransform>().anchorAt({0.5f, 0.5f}, {2000, 4000});
    button.addComponent<engine::ui::Image>();
    runOnTheOpenStretch();

    engine::ui::UiEvents::pointerDown({270, 480});
    mouse(true, {270, 480});
    // The widget events measure y from the top and the mouse from the bottom: 960 - 380 = 580, the
    // same point. The drag is 100 pixels upward, a jump had it not begun on the button.
    engine::ui::UiEvents::pointerUp({270, 380});
    mouse(false, {270, 580});
    EXPECT_EQ(SwipeControl::CurrentMode, kNone);
}

TEST_F(Swipes, PressAndReleaseAreIgnoredUnlessPlaying) {
    // With the input on, only the game state can hold the drag back. The start position staying at
    // zero shows that the press is ignored too, not just the release.
    swipes->setEnabled(true);
    for (GameState state : {GameState::None, GameState::GameOver}) {
        GameManager::gameState = state;
        drag({300, 500}, {300, 300});
        EXPECT_EQ(SwipeControl::CurrentMode, kNone);
        EXPECT_EQ(swipes->touchStartingPos, Vec2(0.0f));
    }
}

struct KeyCase {
    engine::Key key;
    int mode;
};

TEST_F(Swipes, KeysSwipeWhilePlaying) {
    const KeyCase cases[] = {{engine::Key::W, SwipeControl::MODE_FLYING},
                             {engine::Key::Down, SwipeControl::MODE_ROLLING},
                             {engine::Key::A, SwipeControl::MODE_LEFT},
                             {engine::Key::Right, SwipeControl::MODE_RIGHT}};
    swipes->setEnabled(true);
    key(engine::Key::Right);
    EXPECT_EQ(SwipeControl::CurrentMode, kNone) << "before the run";
    runOnTheOpenStretch();
    // No wait between keys: each new swipe replaces the mode of the one before, without waiting
    // for its reset.
    for (const KeyCase& c : cases) {
        key(c.key);
        EXPECT_EQ(SwipeControl::CurrentMode, c.mode) << engine::keyName(c.key);
    }
}

TEST_F(Swipes, UpAndDownResetTheModeAfterOnePointTwoSeconds) {
    for (SwipeDirection d : {SwipeDirection::Up, SwipeDirection::Down}) {
        swipes->Swiped(d);
        // Brackets the reset at 1.2 s: still set at 1.15 s, cleared at 1.25 s.
        seconds(1.15f);
        EXPECT_NE(SwipeControl::CurrentMode, kNone);
        seconds(0.1f);
        EXPECT_EQ(SwipeControl::CurrentMode, kNone);
    }
}

TEST_F(Swipes, ArmedTurnWaitsForTheCornerAndClearsAfterIt) {
    swipes->Swiped(SwipeDirection::Right);
    // Far beyond the 1.2 s of a jump or roll, since a turn has no timer until the corner. Entry
    // then starts one of 1.5 s, bracketed below at 1.45 s and 1.55 s.
    seconds(5);
    EXPECT_EQ(SwipeControl::CurrentMode, SwipeControl::MODE_RIGHT);
    placeRunner(kCornerZ - 5);
    play();
    runIntoCorner();
    EXPECT_NEAR(yaw(), 90.0f, 1e-3f);
    seconds(1.45f);
    EXPECT_EQ(SwipeControl::CurrentMode, SwipeControl::MODE_RIGHT);
    seconds(0.1f);
    EXPECT_EQ(SwipeControl::CurrentMode, kNone);
}

TEST_F(Swipes, ArmedLeftTurnTurnsLeft) {
    swipes->Swiped(SwipeDirection::Left);
    placeRunner(kCornerZ - 5);
    play();
    runIntoCorner();
    // Yaw is read in the range from 0 to 360, so a left turn from 0 gives 270, not -90.
    EXPECT_NEAR(yaw(), 270.0f, 1e-3f);
}

TEST_F(Swipes, JumpResetClearsATurnArmedSoonAfterIt) {
    runOnTheOpenStretch();
    swipes->Swiped(SwipeDirection::Up);
    seconds(0.5f);
    swipes->Swiped(SwipeDirection::Right);
    // Now 1.15 s after the jump. The reset due at 1.2 s belongs to the jump, yet it clears
    // whatever mode is set by then, here a turn only 0.75 s old at the last check.
    seconds(0.65f);
    EXPECT_EQ(SwipeControl::CurrentMode, SwipeControl::MODE_RIGHT);
    seconds(0.1f);
    EXPECT_EQ(SwipeControl::CurrentMode, kNone);
}

TEST_F(Swipes, SwipeAfterEnteringTheCornerDoesNotTurnThere) {
    placeRunner(kCornerZ - 5);
    play();
    runIntoCorner();
    // The turn is decided on entry, so a swipe made inside the trigger leaves the yaw at 0.
    swipes->Swiped(SwipeDirection::Right);
    frames(10);
    EXPECT_NEAR(yaw(), 0.0f, 1e-3f);
}

TEST_F(Swipes, TiltFreeZoneStopsSteeringOnlyWhileInside) {
    // The zone spans z 140 to 160, so the runner has three units in which to drift sideways before
    // it. The tilt stays on throughout, and the position limits in both loops end them if the flag
    // never changes.
    placeRunner(kTiltFreeZ - 13);
    play();
    tilt(0.5f);
    while (!manager().playercheck && position().z < kTiltFreeZ) frames(1);
    ASSERT_TRUE(manager().playercheck);
    const float enteredX = position().x;
    EXPECT_GT(enteredX, 0.0f);
    frames(6);
    EXPECT_NEAR(position().x, enteredX, 1e-4f);
    while (manager().playercheck && position().z < kTiltFreeZ + 20) frames(1);
    EXPECT_FALSE(manager().playercheck);
    frames(3);
    EXPECT_GT(position().x, enteredX);
}

TEST_F(Swipes, SidePathGateHidesItsParentUntilShownAgain) {
    placeRunner(kSidePathZ - 3);
    play();
    frames(10);
    EXPECT_FALSE(sidePath->activeSelf());
    // Despite its name, this call shows the parent again. It is made directly on the gate, which
    // was hidden along with its parent.
    sidePath->transform().child(0)->gameObject().getComponent<LeftRightEnableDisable>()->DisableSwipeControl();
    EXPECT_TRUE(sidePath->activeSelf());
}

}  // namespace
}  // namespace runner_test
