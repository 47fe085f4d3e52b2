/*
 * Translates keys and gamepad buttons to names and back through two arrays indexed by enum value.
 * Both directions read the same arrays, so a name that is written out is found again under the
 * same value.
 */
#include "engine/input/Key.h"

#include <array>

namespace engine {
namespace {

// The order must follow the Key enum. Too many names fail to compile, but too few leave empty
// names at the end, and a swapped pair silently changes what recordings mean.
constexpr std::array<std::string_view, kKeyCount> kKeyNames{
    "",
    "A", "B", "C", "D", "E", "F", "G", "H", "I", "J", "K", "L", "M",
    "N", "O", "P", "Q", "R", "S", "T", "U", "V", "W", "X", "Y", "Z",
    "0", "1", "2", "3", "4", "5", "6", "7", "8", "9",
    "Up", "Down", "Left", "Right",
    "Escape", "Enter", "Space", "Tab", "Backspace",
    "Shift", "Ctrl", "Alt",
    "F1", "F2", "F3", "F4", "F5", "F6", "F7", "F8", "F9", "F10", "F11", "F12",
};

constexpr std::array<std::string_view, kGamepadButtonCount> kButtonNames{
    "",
    "A", "B", "X", "Y",
    "Back", "Guide", "Start",
    "LeftStick", "RightStick", "LB", "RB",
    "DpadUp", "DpadDown", "DpadLeft", "DpadRight",
};

// Slot 0 is None, whose name is empty, so the search starts at 1. Empty text is refused first, as
// it would match a slot left without a name. The match is exact, including case.
template <class E, size_t N>
std::optional<E> lookUp(const std::array<std::string_view, N>& names, std::string_view name) {
    if (name.empty()) return std::nullopt;
    for (size_t i = 1; i < N; ++i)
        if (names[i] == name) return static_cast<E>(i);
    return std::nullopt;
}

}  // namespace

std::string_view keyName(Key key) {
    const auto i = static_cast<size_t>(key);
    return i < kKeyNames.size() ? kKeyNames[i] : "";
}

std::optional<Key> keyFromName(std::string_view name) { return lookUp<Key>(kKeyNames, name); }

std::string_view buttonName(GamepadButton button) {
    const auto i = static_cast<size_t>(button);
    return i < kButtonNames.size() ? kButtonNames[i] : "";
}

std::optional<GamepadButton> buttonFromName(std::string_view name) {
    return lookUp<GamepadButton>(kButtonNames, name);
}

}  // namespace engine
