#pragma once
// Where content sits inside a rect: nine positions, shared by text and layout groups.
#include "engine/core/Math.h"

namespace engine::ui {

enum class Alignment {
    UpperLeft, UpperCenter, UpperRight,
    MiddleLeft, MiddleCenter, MiddleRight,
    LowerLeft, LowerCenter, LowerRight,
};

// Fractions of the free space to leave before the content: x from the left (0, 0.5, 1)
// and y from the bottom (0 lower, 0.5 middle, 1 upper).
inline Vec2 alignmentFactors(Alignment a) {
    const int i = static_cast<int>(a);
    return {0.5f * static_cast<float>(i % 3), 1.0f - 0.5f * static_cast<float>(i / 3)};
}

}  // namespace engine::ui
