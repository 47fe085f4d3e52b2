/*
 * Keeps the clocks in one shared record that each beginFrame advances. Game time follows the time
 * scale and unscaled time ignores it, while real time is read from its source at every call and so
 * moves within a frame. Between enterFixedStep and leaveFixedStep, deltaTime and time answer with
 * the fixed step's values instead.
 */
#include "engine/core/Time.h"

#include <algorithm>
#include <chrono>

namespace engine {
namespace {

double steadyNow() {
    using namespace std::chrono;
    static const auto start = steady_clock::now();
    return duration<double>(steady_clock::now() - start).count();
}

struct Clock {
    float delta = 0.0f;
    float unscaledDelta = 0.0f;
    float smoothDelta = 0.0f;
    double time = 0.0;
    double unscaledTime = 0.0;
    double fixedTime = 0.0;
    float fixedDelta = 0.02f;
    float scale = 1.0f;
    bool inFixed = false;
    int frames = 0;
    double (*now)() = steadyNow;
    double startReal = 0.0;
};
Clock gClock;

}  // namespace

float Time::deltaTime() { return gClock.inFixed ? gClock.fixedDelta : gClock.delta; }
float Time::unscaledDeltaTime() { return gClock.unscaledDelta; }
float Time::smoothDeltaTime() { return gClock.smoothDelta; }
float Time::time() { return static_cast<float>(gClock.inFixed ? gClock.fixedTime : gClock.time); }
float Time::unscaledTime() { return static_cast<float>(gClock.unscaledTime); }
float Time::realtimeSinceStartup() { return static_cast<float>(gClock.now() - gClock.startReal); }
float Time::fixedDeltaTime() { return gClock.fixedDelta; }
float Time::timeScale() { return gClock.scale; }
// Frame deltas change from the next beginFrame on; a negative scale becomes 0, which stops game
// time.
void Time::setTimeScale(float scale) { gClock.scale = std::max(0.0f, scale); }
int Time::frameCount() { return gClock.frames; }
float Time::fixedTime() { return static_cast<float>(gClock.fixedTime); }
double Time::frameClock() { return gClock.unscaledTime; }

// The real-time source is kept; the time scale and fixed step return to their defaults, and real
// time restarts near 0.
void Time::reset() {
    auto now = gClock.now;
    gClock = Clock{};
    gClock.now = now;
    gClock.startReal = now();
}

void Time::setRealtimeSource(double (*now)()) {
    gClock.now = now ? now : steadyNow;
    gClock.startReal = gClock.now();
}

void Time::beginFrame(float realSeconds) {
    realSeconds = std::max(0.0f, realSeconds);
    gClock.unscaledDelta = realSeconds;
    gClock.delta = realSeconds * gClock.scale;
    // The first frame starts the average; later ones move it a fifth of the way, from 0.010 to
    // 0.012 for a delta of 0.020.
    gClock.smoothDelta = gClock.frames == 0 ? gClock.delta : gClock.smoothDelta * 0.8f + gClock.delta * 0.2f;
    gClock.time += gClock.delta;
    gClock.unscaledTime += realSeconds;
    ++gClock.frames;
}

// With game time at 1.00 and behind at 0.03, the step sees 0.97.
void Time::enterFixedStep(double behind) {
    gClock.fixedTime = gClock.time - behind;
    gClock.inFixed = true;
}

void Time::leaveFixedStep() { gClock.inFixed = false; }

}  // namespace engine
