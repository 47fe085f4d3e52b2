#pragma once
// The keys and gamepad buttons the game reads, with the names used in the bindings text
// and in input recordings.
#include <cstdint>
#include <optional>
#include <string_view>

namespace engine {

enum class Key : std::uint8_t {
    None,
    A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
    Digit0, Digit1, Digit2, Digit3, Digit4, Digit5, Digit6, Digit7, Digit8, Digit9,
    Up, Down, Left, Right,
    Escape,  // also the Android back key
    Enter, Space, Tab, Backspace,
    Shift, Ctrl, Alt,  // either side
    F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
    Count
};
inline constexpr int kKeyCount = static_cast<int>(Key::Count);

enum class GamepadButton : std::uint8_t {
    None,
    A, B, X, Y,
    Back, Guide, Start,
    LeftStick, RightStick, LeftShoulder, RightShoulder,
    DpadUp, DpadDown, DpadLeft, DpadRight,
    Count
};
inline constexpr int kGamepadButtonCount = static_cast<int>(GamepadButton::Count);

// Mouse buttons by index: 0 left, 1 right, 2 middle, 3 and 4 the side buttons.
inline constexpr int kMouseButtonCount = 5;

// "A", "7", "Left", "Escape", "F11"; "" for None. Names have no spaces.
std::string_view keyName(Key key);
std::optional<Key> keyFromName(std::string_view name);
// "A", "Start", "DpadUp"; "" for None. Names have no spaces, so recordings can list them.
std::string_view buttonName(GamepadButton button);
std::optional<GamepadButton> buttonFromName(std::string_view name);

}  // namespace engine
