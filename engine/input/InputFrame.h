#pragma once
// Everything the game can ask about input in one frame, as a plain value. A frame is
// self-contained (held state and this frame's edges), so frames can be recorded, replayed
// and scripted one by one.
//
// Positions are window pixels with the origin at the BOTTOM-left and y growing upward,
// the phone-engine convention the game's swipe code is written in.
#include <bitset>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/core/Math.h"
#include "engine/input/Key.h"

namespace engine {

// Held state plus the edges of this frame. A press and release inside one frame sets
// both edges and leaves the button not held.
template <size_t N>
struct ButtonStates {
    std::bitset<N> held, down, up;
    bool operator==(const ButtonStates&) const = default;
};

enum class TouchPhase : std::uint8_t { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int fingerId = -1;  // small and stable for the touch's life; freed ids are reused
    TouchPhase phase = TouchPhase::Canceled;
    Vec2 position{0.0f};       // window pixels, origin bottom-left
    Vec2 deltaPosition{0.0f};  // movement since the last frame
    bool operator==(const Touch&) const = default;
};

struct GamepadState {
    bool connected = false;
    Vec2 leftStick{0.0f};  // -1..1 each, y up, dead zone already removed
    Vec2 rightStick{0.0f};
    float leftTrigger = 0.0f;  // 0..1
    float rightTrigger = 0.0f;
    ButtonStates<kGamepadButtonCount> buttons;
    bool operator==(const GamepadState&) const = default;
};

// A phone lying face up, screen to the sky: gravity along -z.
inline const Vec3 kRestingAcceleration{0.0f, 0.0f, -1.0f};

struct InputFrame {
    float frameSeconds = 0.0f;      // real length of the frame this input drove; 0 unknown
    glm::ivec2 windowSize{0};       // the window the positions are measured in; 0 unknown
    ButtonStates<kKeyCount> keys;   // indexed by Key
    ButtonStates<kMouseButtonCount> mouse;
    Vec2 mousePosition{0.0f};       // window pixels, origin bottom-left
    Vec2 mouseDelta{0.0f};          // pixels moved this frame, y up
    float scroll = 0.0f;            // wheel notches this frame, positive away from the user
    std::vector<Touch> touches;
    // In g, phone held portrait: x > 0 when the right edge is lowered, y along the long
    // side (up), z out of the screen; a phone at rest reads gravity, (0, 0, -1) face up.
    Vec3 acceleration = kRestingAcceleration;
    GamepadState gamepad;
    bool operator==(const InputFrame&) const = default;
};

}  // namespace engine
