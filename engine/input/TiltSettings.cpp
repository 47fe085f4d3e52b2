/*
 * Keeps one process-wide settings object and reshapes the sideways tilt axis through it.
 */
#include "engine/input/TiltSettings.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {
TiltSettings gSettings;
}

void TiltSettings::setSensitivity(float value) { sensitivity = std::clamp(value, kMinSensitivity, kMaxSensitivity); }

void TiltSettings::setDeadZone(float value) { deadZone = std::clamp(value, 0.0f, kMaxDeadZone); }

Vec3 TiltSettings::apply(const Vec3& raw) const {
    const float lean = raw.x - levelX;
    // Subtracting the zone avoids a jump at its edge: with deadZone 0.1 and sensitivity 2, a lean
    // of -0.3 gives -0.4.
    const float beyond = std::max(0.0f, std::abs(lean) - deadZone);
    return {std::copysign(beyond, lean) * sensitivity, raw.y, raw.z};
}

TiltSettings& TiltSettings::current() { return gSettings; }

void TiltSettings::reset() { gSettings = TiltSettings{}; }

}  // namespace engine
