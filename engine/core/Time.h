#pragma once
// The clocks of the frame loop. Game time (scaled) drives play; real time drives what
// must keep going while the game is frozen (time scale 0).

namespace engine {

class Time {
public:
    static float deltaTime();           // scaled seconds since the last frame (fixed step inside fixedUpdate)
    static float unscaledDeltaTime();   // real seconds since the last frame
    static float smoothDeltaTime();     // deltaTime smoothed over recent frames
    static float time();                // scaled seconds since start (fixed time inside fixedUpdate)
    static float unscaledTime();        // unscaled frame seconds since start
    static float realtimeSinceStartup();
    static float fixedDeltaTime();
    static float timeScale();
    static void setTimeScale(float scale);
    static int frameCount();
    static float fixedTime();           // game time of the latest fixed step

    // Where real time comes from; nullptr restores the steady wall clock. A fixed-step
    // headless run passes frameClock so real-time waits repeat from run to run.
    static void setRealtimeSource(double (*now)());
    static double frameClock();         // the sum of the frames' unscaled seconds

    // Driven by the frame loop only.
    static void reset();
    static void beginFrame(float realSeconds);
    // Enters a fixed step that lies `behind` seconds of game time before the frame's time.
    static void enterFixedStep(double behind);
    static void leaveFixedStep();
};

}  // namespace engine
