/*
 * Feeds scripted key, mouse, touch and gamepad events through a FrameBuilder and checks what game
 * code then reads. Most tests call step(), which ends a frame and hands it to the global Input, so
 * each step sees the held state left by the one before and its own edges and deltas. The last test
 * skips Input and sends built frames straight to the UI, to check that the two vertical directions
 * are converted.
 */
#include "engine/core/Log.h"
#include "engine/input/UiPointer.h"
#include "tests/input/InputFixture.h"
#include "tests/ui/UiFixture.h"

namespace inputtest {
namespace {

using engine::Action;
using engine::GamepadButton;
using engine::Swipe;
using engine::TouchPhase;

// Held, down, up of a key as one string, e.g. "held down".
std::string keyState(Key k) {
    std::string s;
    if (Input::getKey(k)) s += "held ";
    if (Input::getKeyDown(k)) s += "down ";
    if (Input::getKeyUp(k)) s += "up ";
    // Each word was added with a trailing space, which is cut off here: "held down " becomes "held
    // down". No state at all gives "-".
    return s.empty() ? "-" : s.substr(0, s.size() - 1);
}

TEST_F(InputTest, KeyEdgesLastExactlyOneFrame) {
    step([](FrameBuilder& b) { b.keyDown(Key::Space); });
    EXPECT_EQ(keyState(Key::Space), "held down");
    step([](FrameBuilder& b) { b.keyDown(Key::Space); });  // held, and a repeat
    EXPECT_EQ(keyState(Key::Space), "held");
    step([](FrameBuilder& b) { b.keyUp(Key::Space); });
    EXPECT_EQ(keyState(Key::Space), "up");
    // A step without events still ends a frame, which is what makes the up edge expire.
    step();
    EXPECT_EQ(keyState(Key::Space), "-");

    // A tap between two frames is still seen: both edges, not held.
    step([](FrameBuilder& b) {
        b.keyDown(Key::C);
        b.keyUp(Key::C);
    });
    EXPECT_EQ(keyState(Key::C), "down up");
    step();
    EXPECT_EQ(keyState(Key::C), "-");
}

TEST_F(InputTest, MouseButtonsAndAxes) {
    step([](FrameBuilder& b) {
        b.mouseMoveTo({100, 200});
        b.mouseButtonDown(0);
    });
    EXPECT_TRUE(Input::getMouseButtonDown(0));
    EXPECT_TRUE(Input::getMouseButton(0));
    EXPECT_FALSE(Input::getMouseButton(1));
    EXPECT_FALSE(Input::getMouseButton(7));  // out of range reads false
    EXPECT_EQ(Input::mousePosition(), Vec2(100, 200));

    // Two moves in one frame add up: from (100, 200) to (150, 190) is (50, -10), and the axes read
    // a tenth of that, 5 and -1. The scroll of 2 is scaled the same way to 0.2.
    step([](FrameBuilder& b) {
        b.mouseMoveTo({130, 180});
        b.mouseMoveTo({150, 190});
        b.scroll(2.0f);
    });
    EXPECT_FALSE(Input::getMouseButtonDown(0));
    EXPECT_FLOAT_EQ(Input::getAxis("Mouse X"), 5.0f);   // 50 px this frame
    EXPECT_FLOAT_EQ(Input::getAxis("Mouse Y"), -1.0f);  // 10 px down
    EXPECT_FLOAT_EQ(Input::getAxis("Mouse ScrollWheel"), 0.2f);
    {
        // Captures the log just around this call, so the message found must come from the unknown
        // axis name.
        engine::log::Capture logged;
        EXPECT_EQ(Input::getAxis("Horizontal"), 0.0f);
        EXPECT_TRUE(logged.has("unknown input axis \"Horizontal\""));
    }

    step([](FrameBuilder& b) { b.mouseButtonUp(0); });
    EXPECT_TRUE(Input::getMouseButtonUp(0));
    EXPECT_FALSE(Input::getMouseButton(0));
    // Axes hold the change within a frame, not a position, so a frame without motion or scrolling
    // reads zero.
    EXPECT_EQ(Input::getAxis("Mouse X"), 0.0f);
    EXPECT_EQ(Input::getAxis("Mouse ScrollWheel"), 0.0f);
}

// One frame of a touch script: the events to send and the full touch list expected after it. An
// empty function means a frame with no events.
struct TouchStep {
    const char* what;
    std::function<void(FrameBuilder&)> events;
    std::vector<engine::Touch> expected;
};

TEST_F(InputTest, TouchesGoThroughTheirPhases) {
    using T = engine::Touch;
    // The steps form one continuous story, so their order matters. Device fingers get the lowest
    // free id: 7 becomes 0, 9 becomes 1, and 11 takes 0 again after 7 has lifted. The list keeps
    // the order of arrival, so id 1 then stands before id 0. A lifted finger stays listed for the
    // frame in which it ends.
    const std::vector<TouchStep> steps = {
        {"finger 7 down", [](FrameBuilder& b) { b.touchDown(7, {10, 10}); }, {T{0, TouchPhase::Began, {10, 10}, {0, 0}}}},
        {"held still", {}, {T{0, TouchPhase::Stationary, {10, 10}, {0, 0}}}},
        {"moved twice", [](FrameBuilder& b) { b.touchMove(7, {15, 10}); b.touchMove(7, {20, 14}); },
         {T{0, TouchPhase::Moved, {20, 14}, {10, 4}}}},
        {"second finger", [](FrameBuilder& b) { b.touchDown(9, {300, 500}); },
         {T{0, TouchPhase::Stationary, {20, 14}, {0, 0}}, T{1, TouchPhase::Began, {300, 500}, {0, 0}}}},
        {"first lifted", [](FrameBuilder& b) { b.touchUp(7, {22, 14}); },
         {T{0, TouchPhase::Ended, {22, 14}, {2, 0}}, T{1, TouchPhase::Stationary, {300, 500}, {0, 0}}}},
        {"new finger reuses id 0", [](FrameBuilder& b) { b.touchDown(11, {50, 60}); },
         {T{1, TouchPhase::Stationary, {300, 500}, {0, 0}}, T{0, TouchPhase::Began, {50, 60}, {0, 0}}}},
        {"focus lost", [](FrameBuilder& b) { b.releaseAll(); },
         {T{1, TouchPhase::Canceled, {300, 500}, {0, 0}}, T{0, TouchPhase::Canceled, {50, 60}, {0, 0}}}},
        {"nothing left; late up of a cancelled finger ignored", [](FrameBuilder& b) { b.touchUp(9, {0, 0}); }, {}},
        {"tap inside one frame", [](FrameBuilder& b) { b.touchDown(3, {5, 5}); b.touchUp(3, {5, 5}); },
         {T{0, TouchPhase::Began, {5, 5}, {0, 0}}}},
        {"...ends in the next", {}, {T{0, TouchPhase::Ended, {5, 5}, {0, 0}}}},
        {"and is gone", {}, {}},
    };
    for (const TouchStep& s : steps) {
        step(s.events);
        // Compares whole lists, so the order of touches counts as well as their ids, phases,
        // positions and deltas.
        EXPECT_EQ(Input::frame().touches, s.expected) << s.what;
        EXPECT_EQ(Input::touchCount(), static_cast<int>(s.expected.size())) << s.what;
    }
    EXPECT_EQ(Input::getTouch(0).fingerId, -1);  // out of range
    EXPECT_EQ(Input::getTouch(0).phase, TouchPhase::Canceled);
}

TEST_F(InputTest, SwipeKeysAndButtonsGiveOneSwipeWhenPressed) {
    struct Case {
        std::function<void(FrameBuilder&)> press;
        std::optional<Swipe> swipe;
    };
    // The last case presses Right and Up in the same frame: one swipe comes out, and Up wins over
    // Right.
    const Case cases[] = {
        {[](FrameBuilder& b) { b.keyDown(Key::Up); }, Swipe::Up},
        {[](FrameBuilder& b) { b.keyDown(Key::W); }, Swipe::Up},
        {[](FrameBuilder& b) { b.keyDown(Key::S); }, Swipe::Down},
        {[](FrameBuilder& b) { b.keyDown(Key::Left); }, Swipe::Left},
        {[](FrameBuilder& b) { b.keyDown(Key::D); }, Swipe::Right},
        {[](FrameBuilder& b) { b.gamepadButtonDown(GamepadButton::DpadRight); }, Swipe::Right},
        {[](FrameBuilder& b) { b.gamepadButtonDown(GamepadButton::A); }, Swipe::Up},
        {[](FrameBuilder& b) { b.keyDown(Key::Q); }, std::nullopt},  // tilt keys never swipe
        {[](FrameBuilder& b) { b.keyDown(Key::Right); b.keyDown(Key::Up); }, Swipe::Up},
    };
    for (size_t i = 0; i < std::size(cases); ++i) {
        step(cases[i].press);
        EXPECT_EQ(Input::keySwipe(), cases[i].swipe) << "case " << i;
        step();  // still held: no second swipe
        EXPECT_EQ(Input::keySwipe(), std::nullopt) << "case " << i;
        // Lets go of everything before the next case. Up is pressed in the first case and again in
        // the last; if it were still held, the second press would be a repeat with no down edge
        // and no swipe.
        step([](FrameBuilder& b) { b.releaseAll(); });
    }
}

TEST_F(InputTest, ModifierBindingsNeedTheModifierHeld) {
    // Q alone is the tilt key, so it must not quit the game.
    step([](FrameBuilder& b) { b.keyDown(Key::Q); });
    EXPECT_FALSE(Input::actionDown(Action::Quit));
    EXPECT_TRUE(Input::actionHeld(Action::TiltLeft));
    // Q is released first because actionDown needs a fresh press; pressing a key that is already
    // held gives no edge.
    step([](FrameBuilder& b) {
        b.keyUp(Key::Q);
        b.keyDown(Key::Ctrl);
    });
    step([](FrameBuilder& b) { b.keyDown(Key::Q); });
    EXPECT_TRUE(Input::actionDown(Action::Quit));
    // Ctrl is still held here, and Escape must pause all the same.
    step([](FrameBuilder& b) { b.keyDown(Key::Escape); });
    EXPECT_TRUE(Input::actionDown(Action::Pause));
}

TEST_F(InputTest, AFrameThatKnowsItsWindowSetsTheScreen) {
    // Differs from the 540 x 960 the fixture sets, so the new size can come just from this frame.
    builder.setWindowSize({1280, 720});
    step();
    EXPECT_EQ(engine::Screen::width(), 1280);
    EXPECT_EQ(engine::Screen::height(), 720);
    InputFrame unknown;  // scripted frames without a size leave the screen alone
    Input::setFrame(unknown);
    EXPECT_EQ(engine::Screen::width(), 1280);
}

// Built on the UI fixture instead of InputTest, so the test makes its own FrameBuilder.
class UiPointerTest : public uitest::UiTest {};

// The frame counts y from the bottom; the UI from the top. A press and release through
// the frame must land on the button drawn there.
TEST_F(UiPointerTest, FramePointerClicksTheButtonUnderIt) {
    int clicks = 0;
    auto& b = button("Low", nullptr, {0.5f, 0.1f}, {200, 100}, clicks);  // near the bottom
    const Vec2 topDown = windowCentre(b.gameObject());
    // Flips y for a window 960 high: a centre 864 px from the top is 96 px from the bottom.
    const Vec2 bottomUp{topDown.x, 960.0f - topDown.y};
    FrameBuilder builder;
    builder.mouseMoveTo(bottomUp);
    builder.mouseButtonDown(0);
    // The press and the release go out in separate frames, so the UI must remember the pressed
    // button between two calls.
    engine::sendPointerToUi(builder.endFrame(kFrame));
    builder.mouseButtonUp(0);
    engine::sendPointerToUi(builder.endFrame(kFrame));
    EXPECT_EQ(clicks, 1);

    // The same press mirrored (y not flipped) misses.
    builder.mouseMoveTo(topDown);
    builder.mouseButtonDown(0);
    builder.mouseButtonUp(0);
    engine::sendPointerToUi(builder.endFrame(kFrame));
    EXPECT_EQ(clicks, 1);
}

}  // namespace
}  // namespace inputtest
