/*
 * Gathers input events into one working frame and hands out a copy of it at the end of each frame.
 * Button events change held bits and set edge bits; finger events only update the list of fingers,
 * from which the touches are made when the frame ends. Stick and trigger values wait raw in an
 * array until then too. After the copy is taken, edges, movement, scroll and touches are cleared,
 * while held bits, the pointer position and the fingers still down carry over.
 */
#include "engine/input/FrameBuilder.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

// A press of something already held, such as key repeat, makes no second down edge. The range test
// comes first because bitset::test throws on an index past the end.
template <size_t N>
void press(ButtonStates<N>& s, size_t i) {
    if (i >= N || s.held.test(i)) return;
    s.held.set(i);
    s.down.set(i);
}

// A release without a held press is dropped. So the real key-up that arrives after releaseAll()
// gives no second up edge.
template <size_t N>
void release(ButtonStates<N>& s, size_t i) {
    if (i >= N || !s.held.test(i)) return;
    s.held.reset(i);
    s.up.set(i);
}

// Adds to the up edges instead of assigning them, so releases already gathered in this frame are
// kept.
template <size_t N>
void releaseEvery(ButtonStates<N>& s) {
    s.up |= s.held;
    s.held.reset();
}

template <size_t N>
void clearEdges(ButtonStates<N>& s) {
    s.down.reset();
    s.up.reset();
}

// Per-axis dead zone: a resting stick reads exactly zero, a stick pushed straight up
// does not steer sideways, and the live range is rescaled so a full push reads 1.
float deadZone(float v) {
    const float dz = FrameBuilder::kStickDeadZone;
    if (std::abs(v) <= dz) return 0.0f;
    // With a dead zone of 0.2, a value of 0.6 gives (0.6 - 0.2) / 0.8 = 0.5. The output starts
    // from 0 at the zone's edge, without a jump, and copysign restores the direction.
    return std::copysign((std::abs(v) - dz) / (1.0f - dz), v);
}

Vec2 deadZone(Vec2 stick) { return {deadZone(stick.x), deadZone(stick.y)}; }

TouchPhase phaseOf(const Vec2& position, const Vec2& previous) {
    return position == previous ? TouchPhase::Stationary : TouchPhase::Moved;
}

}  // namespace

void FrameBuilder::keyDown(Key key) { press(frame_.keys, static_cast<size_t>(key)); }
void FrameBuilder::keyUp(Key key) { release(frame_.keys, static_cast<size_t>(key)); }

void FrameBuilder::mouseButtonDown(int button) {
    if (button >= 0) press(frame_.mouse, static_cast<size_t>(button));
}

void FrameBuilder::mouseButtonUp(int button) {
    if (button >= 0) release(frame_.mouse, static_cast<size_t>(button));
}

void FrameBuilder::mouseMotion(Vec2 position, Vec2 delta) {
    frame_.mousePosition = position;
    frame_.mouseDelta += delta;
}

void FrameBuilder::scroll(float notches) { frame_.scroll += notches; }

// Fingers already lifted or cancelled are passed over, though they stay listed until reported. A
// source identifier used again before then starts a new touch.
FrameBuilder::Finger* FrameBuilder::finger(std::int64_t source) {
    for (Finger& f : fingers_)
        if (f.source == source && !f.lifted && !f.canceled) return &f;
    return nullptr;
}

// Gives the lowest id not in the list: with 0 and 2 in use it returns 1. A lifted finger keeps its
// id until its last phase is reported, so two touches of one frame cannot share an id.
int FrameBuilder::freeFingerId() const {
    for (int id = 0;; ++id)
        if (std::none_of(fingers_.begin(), fingers_.end(), [id](const Finger& f) { return f.id == id; }))
            return id;
}

void FrameBuilder::touchDown(std::int64_t source, Vec2 position) {
    // A second down for a finger already on the screen counts as a move, so the touch does not
    // begin twice.
    if (finger(source)) return touchMove(source, position);
    fingers_.push_back(Finger{source, freeFingerId(), position, position});
}

void FrameBuilder::touchMove(std::int64_t source, Vec2 position) {
    if (Finger* f = finger(source)) f->position = position;
}

void FrameBuilder::touchUp(std::int64_t source, Vec2 position) {
    if (Finger* f = finger(source)) {
        f->position = position;
        f->lifted = true;
    }
}

void FrameBuilder::gamepadAdded() { ++gamepads_; }

// Buttons and axes are shared by all the pads, so they are reset only when the last pad goes. The
// count stops at 0 if a removal comes without a matching add.
void FrameBuilder::gamepadRemoved() {
    gamepads_ = std::max(0, gamepads_ - 1);
    if (gamepads_ > 0) return;
    releaseEvery(frame_.gamepad.buttons);
    std::fill(std::begin(axes_), std::end(axes_), 0.0f);
}

void FrameBuilder::gamepadButtonDown(GamepadButton b) { press(frame_.gamepad.buttons, static_cast<size_t>(b)); }
void FrameBuilder::gamepadButtonUp(GamepadButton b) { release(frame_.gamepad.buttons, static_cast<size_t>(b)); }

void FrameBuilder::gamepadAxis(GamepadAxis axis, float value) {
    if (axis < GamepadAxis::Count) axes_[static_cast<int>(axis)] = std::clamp(value, -1.0f, 1.0f);
}

void FrameBuilder::sensorAcceleration(Vec3 g) { sensor_ = g; }

void FrameBuilder::releaseAll() {
    releaseEvery(frame_.keys);
    releaseEvery(frame_.mouse);
    releaseEvery(frame_.gamepad.buttons);
    std::fill(std::begin(axes_), std::end(axes_), 0.0f);
    // Cancelled fingers stay in the list so that takeTouches() can still report the Canceled
    // phase.
    for (Finger& f : fingers_) f.canceled = true;
}

// Reports one phase per finger and frame. A tap that goes down and up within one frame reads Began
// now and Ended in the next, so the game sees both. Movement inside the first frame is folded into
// the starting position, with a delta of zero.
std::vector<Touch> FrameBuilder::takeTouches() {
    std::vector<Touch> touches;
    for (Finger& f : fingers_) {
        Touch t{f.id, TouchPhase::Began, f.position, f.position - f.previous};
        if (f.began) {
            t.deltaPosition = Vec2(0.0f);
            f.began = false;  // a finger lifted in its first frame ends in the next one
        } else {
            // Canceled wins over Ended when a finger was both lifted and cancelled before the
            // frame was taken.
            t.phase = f.canceled ? TouchPhase::Canceled : f.lifted ? TouchPhase::Ended : phaseOf(f.position, f.previous);
            f.done = f.canceled || f.lifted;
        }
        f.previous = f.position;
        touches.push_back(t);
    }
    // Removal comes after the final phase is copied out, and it is what frees the id for a new
    // finger.
    std::erase_if(fingers_, [](const Finger& f) { return f.done; });
    return touches;
}

void FrameBuilder::fillGamepad() {
    GamepadState& pad = frame_.gamepad;
    pad.connected = gamepads_ > 0;
    const auto axis = [this](GamepadAxis a) { return axes_[static_cast<int>(a)]; };
    pad.leftStick = deadZone({axis(GamepadAxis::LeftX), axis(GamepadAxis::LeftY)});
    pad.rightStick = deadZone({axis(GamepadAxis::RightX), axis(GamepadAxis::RightY)});
    // The stored axis may go down to -1, but a trigger's pull starts at 0, so negative values are
    // cut off.
    pad.leftTrigger = std::max(0.0f, axis(GamepadAxis::LeftTrigger));
    pad.rightTrigger = std::max(0.0f, axis(GamepadAxis::RightTrigger));
}

InputFrame FrameBuilder::endFrame(float seconds) {
    frame_.frameSeconds = seconds;
    frame_.touches = takeTouches();
    fillGamepad();
    // The emulator is passed the working frame, so touches and gamepad must be filled in before
    // this line. Once a sensor reading has arrived the emulator is no longer updated.
    frame_.acceleration = sensor_ ? *sensor_ : tilt_.update(frame_, seconds);
    // The copy must be taken before the clearing below, or the frame would lose its edges and
    // movement.
    InputFrame out = frame_;
    clearEdges(frame_.keys);
    clearEdges(frame_.mouse);
    clearEdges(frame_.gamepad.buttons);
    frame_.mouseDelta = Vec2(0.0f);
    frame_.scroll = 0.0f;
    frame_.touches.clear();
    return out;
}

}  // namespace engine
