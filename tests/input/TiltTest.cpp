/*
 * Checks how keys, stick and mouse stand in for a tilted device. `TiltEmulator::target` gives the
 * tilt that a frame's controls ask for, and `FrameBuilder` moves its acceleration towards that
 * over successive frames. The builder keeps the current tilt, so results depend on the frames
 * already ended. A sensor reading takes the place of the emulated value.
 */
#include "engine/input/Tilt.h"

#include <cmath>

#include "tests/input/InputFixture.h"

namespace inputtest {
namespace {

using engine::TiltEmulator;
constexpr float kMax = TiltEmulator::kMaxTilt;

// Holds the controls for `seconds` at `fps` and returns the last frame's tilt.
float holdFor(FrameBuilder& b, float seconds, int fps) {
    InputFrame f;
    // Rounds instead of cutting off, so a product just under a whole number does not lose a frame.
    const int frames = static_cast<int>(std::lround(seconds * static_cast<float>(fps)));
    for (int i = 0; i < frames; ++i) f = b.endFrame(1.0f / static_cast<float>(fps));
    return f.acceleration.x;
}

TEST_F(InputTest, HeldTiltKeyEasesToFullTiltAndBack) {
    EXPECT_EQ(step().acceleration, engine::kRestingAcceleration);  // nothing held: flat

    builder.keyDown(Key::E);
    const float first = builder.endFrame(kFrame).acceleration.x;
    EXPECT_GT(first, 0.0f);
    EXPECT_LT(first, 0.5f * kMax);  // no jump to full tilt
    // One frame has already passed for `first`, so it is taken off to make the total exactly the
    // settle time.
    const float settled = holdFor(builder, TiltEmulator::kSettleSeconds - kFrame, 60);
    EXPECT_GT(settled, 0.94f * kMax);
    EXPECT_LE(settled, kMax);
    // A single frame of a whole second must land on full tilt without shooting past it.
    const Vec3 steady = builder.endFrame(1.0f).acceleration;
    EXPECT_NEAR(steady.x, kMax, 1e-4f);
    EXPECT_NEAR(glm::length(steady), 1.0f, 1e-5f);  // still reads one g of gravity

    builder.keyUp(Key::E);
    builder.keyDown(Key::Q);
    EXPECT_LT(holdFor(builder, 0.3f, 60), -0.94f * kMax);  // and over to the other side
    builder.keyUp(Key::Q);
    EXPECT_NEAR(holdFor(builder, 0.5f, 60), 0.0f, 1e-3f);
}

TEST_F(InputTest, TiltEasingDoesNotDependOnFrameRate) {
    FrameBuilder slow, fast;
    slow.keyDown(Key::Q);
    fast.keyDown(Key::Q);
    // Three steps of 1/30 s against 24 of 1/240 s, both 0.1 s in all. Moving by a fixed share per
    // frame would give different results.
    EXPECT_NEAR(holdFor(slow, 0.1f, 30), holdFor(fast, 0.1f, 240), 1e-4f);
}

TEST_F(InputTest, TiltTargetsFromEveryControlAreClamped) {
    struct Case {
        const char* what;
        std::function<void(FrameBuilder&)> controls;
        float target;
    };
    // The stick at -0.6 asks for half tilt, which fits a dead zone of 0.2 with the rest stretched:
    // (0.6 - 0.2) / 0.8 = 0.5. The mouse at 378 is 108 pixels, or 20% of the width, right of the
    // centre at 270 and also gives half, so the left edge at 50% is held at the limit.
    const Case cases[] = {
        {"both keys cancel", [](FrameBuilder& b) { b.keyDown(Key::Q); b.keyDown(Key::E); }, 0.0f},
        {"stick inside the dead zone", [](FrameBuilder& b) { b.gamepadAxis(engine::GamepadAxis::LeftX, 0.15f); }, 0.0f},
        {"stick half left", [](FrameBuilder& b) { b.gamepadAxis(engine::GamepadAxis::LeftX, -0.6f); }, -0.5f * kMax},
        {"stick and key right", [](FrameBuilder& b) {
             b.gamepadAxis(engine::GamepadAxis::LeftX, 1.0f);
             b.keyDown(Key::E);
         }, kMax},
        {"right mouse at the centre", [](FrameBuilder& b) { b.mouseMoveTo({270, 500}); b.mouseButtonDown(1); }, 0.0f},
        {"right mouse at 20% right", [](FrameBuilder& b) { b.mouseMoveTo({378, 500}); b.mouseButtonDown(1); }, 0.5f * kMax},
        {"right mouse at the left edge", [](FrameBuilder& b) { b.mouseMoveTo({0, 500}); b.mouseButtonDown(1); }, -kMax},
        {"left mouse does not tilt", [](FrameBuilder& b) { b.mouseMoveTo({540, 500}); b.mouseButtonDown(0); }, 0.0f},
        {"arrows swipe, never tilt", [](FrameBuilder& b) { b.keyDown(Key::Right); b.keyDown(Key::D); }, 0.0f},
    };
    for (const Case& c : cases) {
        FrameBuilder b;
        b.setWindowSize({540, 960});
        c.controls(b);
        EXPECT_NEAR(TiltEmulator::target(b.endFrame(kFrame)), c.target, 1e-5f) << c.what;
    }
}

TEST_F(InputTest, RealAccelerometerReplacesTheEmulation) {
    builder.keyDown(Key::E);
    builder.sensorAcceleration({-0.2f, -0.9f, -0.4f});
    // E is held, yet the reading arrives unchanged and without easing on the first frame.
    EXPECT_EQ(step().acceleration, Vec3(-0.2f, -0.9f, -0.4f));
}

}  // namespace
}  // namespace inputtest
