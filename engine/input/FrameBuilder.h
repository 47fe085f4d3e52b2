#pragma once
// Turns a stream of input events into one InputFrame per frame: it carries held keys,
// buttons and fingers from frame to frame, marks this frame's edges, follows touches
// through their phases, and fills in the accelerometer (a real sensor's reading, or the
// emulated tilt). SdlInputSource feeds it SDL's events; tests and the bot call it directly.
// Positions are window pixels, origin bottom-left.
#include <cstdint>
#include <optional>
#include <vector>

#include "engine/input/InputFrame.h"
#include "engine/input/Tilt.h"

namespace engine {

enum class GamepadAxis : std::uint8_t { LeftX, LeftY, RightX, RightY, LeftTrigger, RightTrigger, Count };

class FrameBuilder {
public:
    static constexpr float kStickDeadZone = 0.2f;

    void keyDown(Key key);
    void keyUp(Key key);

    void mouseButtonDown(int button);
    void mouseButtonUp(int button);
    // The pointer is now at `position`, having moved by `delta` (these differ only when
    // the pointer is captured).
    void mouseMotion(Vec2 position, Vec2 delta);
    void mouseMoveTo(Vec2 position) { mouseMotion(position, position - frame_.mousePosition); }
    void scroll(float notches);

    // `finger` is the source's own identifier; the frame numbers fingers from 0.
    void touchDown(std::int64_t finger, Vec2 position);
    void touchMove(std::int64_t finger, Vec2 position);
    void touchUp(std::int64_t finger, Vec2 position);

    void gamepadAdded();
    void gamepadRemoved();
    void gamepadButtonDown(GamepadButton button);
    void gamepadButtonUp(GamepadButton button);
    // Sticks -1..1 with y up; triggers 0..1.
    void gamepadAxis(GamepadAxis axis, float value);

    // A reading of a real accelerometer, in g; from now on it replaces the emulated tilt.
    void sensorAcceleration(Vec3 g);
    void setWindowSize(glm::ivec2 size) { frame_.windowSize = size; }
    glm::ivec2 windowSize() const { return frame_.windowSize; }

    // Everything held is released and every touch cancelled (the window lost focus).
    void releaseAll();

    // The frame for the events since the last call; `seconds` is the frame's length, used
    // by the emulated tilt and stored in the frame.
    InputFrame endFrame(float seconds);

private:
    struct Finger {
        std::int64_t source;
        int id;
        Vec2 position;
        Vec2 previous;
        bool began = true;
        bool lifted = false;
        bool canceled = false;
        bool done = false;  // its last phase has been reported
    };
    Finger* finger(std::int64_t source);
    int freeFingerId() const;
    std::vector<Touch> takeTouches();
    void fillGamepad();

    InputFrame frame_;  // held state carried over; edges of the frame being gathered
    std::vector<Finger> fingers_;
    int gamepads_ = 0;
    float axes_[static_cast<int>(GamepadAxis::Count)] = {};
    std::optional<Vec3> sensor_;
    TiltEmulator tilt_;
};

}  // namespace engine
