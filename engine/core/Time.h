#pragma once
// The clocks of the frame loop. Game time (scaled) drives play; real time drives what
// must keep going while the game is frozen (time scale 0).

namespace engine {

class Time {
public:
    static float deltaTime();           // scaled seconds since the last frame (fixed step inside fixedUpdate)
    static float unscaledDeltaTime();   // real seconds since the last frame
    static float smoothDeltaTime();     // deltaTime smoothed over recent frames
    static float time();                // scaled seconds since start
    static float unscaledTime();        // unscaled frame seconds since start
    static float realtimeSinceStartup();
    static float fixedDeltaTime();
    static float timeScale();
    static void setTimeScale(float scale);
    static int frameCount();

    // Driven by the frame loop only.
    static void reset();
    static void beginFrame(float realSeconds);
    static void enterFixedStep();
    static void leaveFixedStep();
    static void advanceFixedTime();
    static float fixedTime();
    static void setRealtimeSource(double (*now)());
};

}  // namespace engine
