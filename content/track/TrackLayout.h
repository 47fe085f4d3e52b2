#pragma once
// The measures every piece of the road is built to. The road runs along +z from each
// platform's root, 12 units wide with three lanes; its top is at y = 0 and the ground
// lies far below, so a runner who leaves the road falls onto it.
#include <array>

#include "content/runner/Runners.h"
#include "engine/core/Math.h"

namespace content::track {

using engine::Vec3;

inline constexpr std::array<float, 3> kLaneX{-4.0f, 0.0f, 4.0f};
inline constexpr float kRoadHalf = 6.0f;
inline constexpr float kRunnerHeight = 1.8f * kRunnerScale;
inline constexpr float kGroundY = -24.0f;
// The first platform's root; the runner starts 40 units into it, at the origin.
inline const Vec3 kStartPos{0.0f, 0.0f, -40.0f};
inline constexpr float kPackCoinHeight = 0.5f * kRunnerHeight;

// The runner's jump with the default tuning: up at 40 units/s against 120 units/s²,
// at 50 units/s forward.
inline constexpr float kJumpSpeed = 40.0f;
inline constexpr float kGravity = 120.0f;
inline constexpr float kRunSpeed = 50.0f;
inline float jumpHeightAt(float distance) {
    const float t = distance / kRunSpeed;
    const float h = kJumpSpeed * t - 0.5f * kGravity * t * t;
    return h > 0.0f ? h : 0.0f;
}

}  // namespace content::track
