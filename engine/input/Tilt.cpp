/*
 * Adds up the held controls into one clamped target lean, which update eases into tilt_ and turns
 * into a gravity reading; tilt_ carries over, so each result depends on the calls before.
 */
#include "engine/input/Tilt.h"

#include <algorithm>
#include <cmath>

#include "engine/input/Input.h"

namespace engine {
namespace {

float fromKeys(const InputFrame& frame) {
    return (actionHeld(frame, Action::TiltRight) ? 1.0f : 0.0f) - (actionHeld(frame, Action::TiltLeft) ? 1.0f : 0.0f);
}

float fromMouse(const InputFrame& frame) {
    if (!frame.mouse.held.test(1) || frame.windowSize.x <= 0) return 0.0f;
    const float width = static_cast<float>(frame.windowSize.x);
    // In a 1000-pixel window, x = 900 lies 400 right of centre: 400 / (0.4 * 1000) = 1, full lean.
    return (frame.mousePosition.x - 0.5f * width) / (TiltEmulator::kMouseFullTilt * width);
}

}  // namespace

float TiltEmulator::target(const InputFrame& frame) {
    const float lean = fromKeys(frame) + frame.gamepad.leftStick.x + fromMouse(frame);
    return std::clamp(lean, -1.0f, 1.0f) * kMaxTilt;
}

Vec3 TiltEmulator::update(const InputFrame& frame, float seconds) {
    // Exponential ease: the same curve at any frame rate; three time constants settle it.
    const float follow = 1.0f - std::exp(-3.0f * std::max(0.0f, seconds) / kSettleSeconds);
    tilt_ += (target(frame) - tilt_) * follow;
    // The vector keeps a length of 1 g: a tilt of 0.6 gives z = -0.8.
    return {tilt_, 0.0f, -std::sqrt(1.0f - tilt_ * tilt_)};
}

}  // namespace engine
