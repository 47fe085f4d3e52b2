#pragma once
// The one table of desktop controls: what each key, gamepad button and pointer gesture
// does. Input reads it to answer actionDown/actionHeld, keySwipe and the emulated tilt;
// --help, the README and the pause screen print it with bindingsText().
//
// Arrows and WASD are swipes (pressed), never steering; steering is held Q/E, the left
// stick, or the right mouse button held left or right of the window's centre. So one key
// never both steers and swipes.
#include <array>
#include <string>
#include <string_view>

#include "engine/input/Key.h"

namespace engine {

enum class Action : std::uint8_t {
    SwipeUp,
    SwipeDown,
    SwipeLeft,
    SwipeRight,
    TiltLeft,
    TiltRight,
    Pause,
    CameraMode,
    Screenshot,
    Fullscreen,
    Quit,
    Count
};

struct Binding {
    Action action;
    std::string_view name;                   // "swipe up"
    std::array<Key, 2> keys;                 // Key::None marks an unused slot
    Key modifier;                            // must be held with the key; Key::None: none
    std::array<GamepadButton, 2> buttons;    // GamepadButton::None marks an unused slot
    std::string_view pointer;                // the mouse, stick or touch way, in words
    std::string_view effect;                 // what it does in the game
};

inline constexpr std::array<Binding, static_cast<size_t>(Action::Count)> kBindings{{
    {Action::SwipeUp, "swipe up", {Key::Up, Key::W}, Key::None,
     {GamepadButton::DpadUp, GamepadButton::A}, "left-button drag up; touch swipe up",
     "jump"},
    {Action::SwipeDown, "swipe down", {Key::Down, Key::S}, Key::None,
     {GamepadButton::DpadDown, GamepadButton::B}, "left-button drag down; touch swipe down",
     "roll"},
    {Action::SwipeLeft, "swipe left", {Key::Left, Key::A}, Key::None,
     {GamepadButton::DpadLeft, GamepadButton::LeftShoulder},
     "left-button drag left; touch swipe left", "turn left at the next bend"},
    {Action::SwipeRight, "swipe right", {Key::Right, Key::D}, Key::None,
     {GamepadButton::DpadRight, GamepadButton::RightShoulder},
     "left-button drag right; touch swipe right", "turn right at the next bend"},
    {Action::TiltLeft, "tilt left", {Key::Q, Key::None}, Key::None,
     {GamepadButton::None, GamepadButton::None},
     "left stick; right button held left of centre; phone tilt", "steer left"},
    {Action::TiltRight, "tilt right", {Key::E, Key::None}, Key::None,
     {GamepadButton::None, GamepadButton::None},
     "left stick; right button held right of centre; phone tilt", "steer right"},
    {Action::Pause, "pause", {Key::Escape, Key::P}, Key::None, {GamepadButton::Start, GamepadButton::None},
     "", "pause the run, or close a popup (Escape is the phone's back key)"},
    {Action::CameraMode, "camera mode", {Key::C, Key::None}, Key::None,
     {GamepadButton::Y, GamepadButton::None}, "", "cycle fixed, follow and mouse-orbit camera"},
    {Action::Screenshot, "screenshot", {Key::Space, Key::None}, Key::None,
     {GamepadButton::None, GamepadButton::None}, "", "save a screenshot"},
    {Action::Fullscreen, "fullscreen", {Key::F11, Key::None}, Key::None,
     {GamepadButton::None, GamepadButton::None}, "", "toggle fullscreen"},
    {Action::Quit, "quit", {Key::Q, Key::None}, Key::Ctrl, {GamepadButton::None, GamepadButton::None},
     "close the window", "quit the game"},
}};

const Binding& binding(Action action);
// The table as aligned plain text, one action a line, for --help and the pause screen.
std::string bindingsText();
// Each action's short name with its keys ("jump:  Up / W"), one a line, for the
// settings popup and the pause screen, in the current language.
std::string keysText();
// The same actions as touch gestures ("jump:  swipe up"), for a phone's screen.
std::string gesturesText();
// gesturesText() on a touch screen (touchScreen()), keysText() elsewhere.
std::string controlsText();

}  // namespace engine
