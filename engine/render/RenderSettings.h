#pragma once
// Scene-wide lighting, fog and background. One set is in force at a time; the game
// switches it at run time through RenderSettings::current().
#include "engine/core/Math.h"

namespace engine {

enum class FogMode { Linear, Exponential, ExponentialSquared };

struct RenderSettings {
    bool fog = false;
    FogMode fogMode = FogMode::Linear;
    Vec3 fogColor{0.78f, 0.85f, 0.93f};
    float fogStartDistance = 20.0f;  // linear fog: clear up to here...
    float fogEndDistance = 120.0f;   // ...and fully fog-coloured from here
    float fogDensity = 0.02f;        // exponential modes
    Vec3 ambientLight{0.42f, 0.45f, 0.52f};
    Vec3 lightDirection{0.35f, -0.8f, 0.5f};  // the way sunlight travels, into the scene
    Vec3 lightColor{1.0f, 0.96f, 0.88f};
    Vec4 clearColor{0.53f, 0.75f, 0.93f, 1.0f};

    bool operator==(const RenderSettings&) const = default;

    static RenderSettings& current();
    // Back to the defaults above (tests, fresh scenes).
    static void reset() { current() = RenderSettings{}; }
};

}  // namespace engine
