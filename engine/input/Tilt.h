#pragma once
// Tilt for machines without an accelerometer. Held Q/E, the gamepad's left stick and the
// right mouse button held left or right of the window's centre each give a target lean;
// the reading eases toward the target (most of the way in about 0.15 s) so steering
// starts and stops smoothly, like a phone being tilted, and never exceeds kMaxTilt.
#include "engine/input/InputFrame.h"

namespace engine {

class TiltEmulator {
public:
    static constexpr float kMaxTilt = 0.6f;       // g; a firm lean of a held phone
    static constexpr float kSettleSeconds = 0.15f;  // 95 % of the way to the target
    // Pointer offset from the centre, as a fraction of the window width, for full tilt.
    static constexpr float kMouseFullTilt = 0.4f;

    // The lean the frame's held controls ask for, in g, within ±kMaxTilt.
    static float target(const InputFrame& frame);
    // Eases toward the frame's target over `seconds`; returns the acceleration in g of a
    // phone lying face up and leaned by that much about its long side.
    Vec3 update(const InputFrame& frame, float seconds);

private:
    float tilt_ = 0.0f;
};

}  // namespace engine
