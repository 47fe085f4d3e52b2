#pragma once
// What the game asks about input, read from the frame the loop set at the start of the
// frame (Input::setFrame). Down/Up queries are true for exactly the one frame after the
// press or release happened.
//
// Coordinates: mousePosition() and touch positions are window pixels measured from the
// BOTTOM-left corner, y growing upward, as on a phone engine. (SDL and the UI event
// layer count y from the top; the input source flips it.)
#include <optional>
#include <string_view>

#include "engine/input/Bindings.h"
#include "engine/input/InputFrame.h"

namespace engine {

// Synthetic swipes from keys and gamepad buttons, in the order the game's own swipe
// directions use.
enum class Swipe : std::uint8_t { Up, Left, Right, Down };

class Input {
public:
    // The frame the game reads until the next call. A frame that knows its window size
    // also sets Screen's size, so positions and the screen always agree (also in replays).
    static void setFrame(const InputFrame& frame);
    static const InputFrame& frame();
    // Back to an empty frame (tests).
    static void reset();

    static bool getKey(Key key);
    static bool getKeyDown(Key key);
    static bool getKeyUp(Key key);

    // Buttons by index: 0 left, 1 right, 2 middle. Out-of-range indices read false.
    static bool getMouseButton(int button);
    static bool getMouseButtonDown(int button);
    static bool getMouseButtonUp(int button);
    static Vec2 mousePosition();  // window pixels, origin bottom-left
    static float mouseScrollDelta();
    // "Mouse X" and "Mouse Y": this frame's pointer movement, 0.1 per pixel, y up;
    // "Mouse ScrollWheel": 0.1 per wheel notch. Any other name logs an error and reads 0.
    static float getAxis(std::string_view name);

    static int touchCount();
    // Touch i of this frame; an out-of-range index gives a Canceled touch with fingerId -1.
    static const Touch& getTouch(int index);

    // In g, through the player's tilt settings (level, dead zone, sensitivity).
    static Vec3 acceleration();
    // The reading as the device gave it, before the player's tilt settings (calibration).
    static Vec3 rawAcceleration();

    static bool gamepadConnected();
    static Vec2 gamepadLeftStick();
    static Vec2 gamepadRightStick();
    static bool getButton(GamepadButton button);
    static bool getButtonDown(GamepadButton button);
    static bool getButtonUp(GamepadButton button);

    // Through the bindings table: any bound key (with its modifier held) or gamepad button.
    static bool actionDown(Action action);
    static bool actionHeld(Action action);
    // The swipe whose key or button went down this frame; with several, the first of
    // up, down, left, right.
    static std::optional<Swipe> keySwipe();
};

// Whether the frame's held keys and buttons hold the action down / went down this frame.
bool actionHeld(const InputFrame& frame, Action action);
bool actionDown(const InputFrame& frame, Action action);

}  // namespace engine
