#pragma once
// The player's tilt settings: the attitude taken as level (calibration), a dead zone
// around it and a sensitivity. Input::acceleration() reports readings through them, so
// every reader of the tilt steers the same way. The defaults change nothing.
#include "engine/core/Math.h"

namespace engine {

struct TiltSettings {
    static constexpr float kMinSensitivity = 0.5f;
    static constexpr float kMaxSensitivity = 2.0f;
    static constexpr float kMaxDeadZone = 0.2f;  // g

    float sensitivity = 1.0f;
    float deadZone = 0.0f;  // g of sideways lean ignored around level
    float levelX = 0.0f;    // the sideways reading taken as level

    // Clamped to the ranges above.
    void setSensitivity(float value);
    void setDeadZone(float value);

    // A raw reading as the game sees it: sideways lean from level, less the dead zone,
    // times the sensitivity; the other axes as they are.
    Vec3 apply(const Vec3& raw) const;

    static TiltSettings& current();
    static void reset();
};

}  // namespace engine
