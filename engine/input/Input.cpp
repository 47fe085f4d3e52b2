/*
 * Answers the game's input questions from one process-wide copy of the current frame. setFrame()
 * replaces that copy, and the static queries read it without changing it, so asking twice within a
 * frame gives the same answer. Actions go through the bindings table: the free functions work on
 * whatever frame they are given, and the Input members of the same names pass them the shared one.
 */
#include "engine/input/Input.h"

#include <set>
#include <string>

#include "engine/core/Log.h"
#include "engine/input/TiltSettings.h"
#include "engine/platform/Screen.h"

namespace engine {
namespace {

constexpr float kMouseAxisPerPixel = 0.1f;
constexpr float kScrollAxisPerNotch = 0.1f;

InputFrame gFrame;

size_t index(Key key) { return static_cast<size_t>(key); }
size_t index(GamepadButton button) { return static_cast<size_t>(button); }

// The range is checked here because bitset::test throws on an index past the end, and a negative
// int would turn into a huge size_t.
template <size_t N>
bool test(const std::bitset<N>& bits, int i) {
    return i >= 0 && static_cast<size_t>(i) < N && bits.test(static_cast<size_t>(i));
}

// Whether a binding fires, with `keys` and `buttons` the bits to look at (held or down).
bool fires(const InputFrame& frame, const Binding& b, const std::bitset<kKeyCount>& keys,
           const std::bitset<kGamepadButtonCount>& buttons) {
    // The modifier is looked up in the held bits even when `keys` holds the down edges. Ctrl+Q
    // therefore goes down on the frame Q is pressed with Ctrl already held; pressing Ctrl while Q
    // is held gives no down edge for the action. Gamepad buttons ignore the modifier.
    const bool modifierOk = b.modifier == Key::None || frame.keys.held.test(index(b.modifier));
    for (Key k : b.keys)
        if (k != Key::None && modifierOk && keys.test(index(k))) return true;
    for (GamepadButton g : b.buttons)
        if (g != GamepadButton::None && buttons.test(index(g))) return true;
    return false;
}

// Logs each unknown name once, since a query made every frame would otherwise flood the log. The
// transparent comparator lets the set be searched by string_view without building a string.
void logUnknownAxis(std::string_view name) {
    static std::set<std::string, std::less<>> reported;
    if (reported.count(name)) return;
    reported.emplace(name);
    log::error("unknown input axis \"" + std::string(name) + "\" (known: Mouse X, Mouse Y, Mouse ScrollWheel)");
}

}  // namespace

bool actionHeld(const InputFrame& frame, Action action) {
    return fires(frame, binding(action), frame.keys.held, frame.gamepad.buttons.held);
}

// Fires once per bound key pressed: pressing W while Up is still held counts as a new swipe up.
bool actionDown(const InputFrame& frame, Action action) {
    return fires(frame, binding(action), frame.keys.down, frame.gamepad.buttons.down);
}

void Input::setFrame(const InputFrame& frame) {
    gFrame = frame;
    // A frame with an unknown size, 0, leaves Screen as it was.
    if (frame.windowSize.x > 0 && frame.windowSize.y > 0) Screen::setSize(frame.windowSize.x, frame.windowSize.y);
}

const InputFrame& Input::frame() { return gFrame; }
// The tilt settings go back too, because they shape what acceleration() returns.
void Input::reset() {
    gFrame = InputFrame{};
    TiltSettings::reset();
}

bool Input::getKey(Key key) { return gFrame.keys.held.test(index(key)); }
bool Input::getKeyDown(Key key) { return gFrame.keys.down.test(index(key)); }
bool Input::getKeyUp(Key key) { return gFrame.keys.up.test(index(key)); }

bool Input::getMouseButton(int button) { return test(gFrame.mouse.held, button); }
bool Input::getMouseButtonDown(int button) { return test(gFrame.mouse.down, button); }
bool Input::getMouseButtonUp(int button) { return test(gFrame.mouse.up, button); }
Vec2 Input::mousePosition() { return gFrame.mousePosition; }
float Input::mouseScrollDelta() { return gFrame.scroll; }

float Input::getAxis(std::string_view name) {
    if (name == "Mouse X") return gFrame.mouseDelta.x * kMouseAxisPerPixel;
    if (name == "Mouse Y") return gFrame.mouseDelta.y * kMouseAxisPerPixel;
    if (name == "Mouse ScrollWheel") return gFrame.scroll * kScrollAxisPerNotch;
    logUnknownAxis(name);
    return 0.0f;
}

int Input::touchCount() { return static_cast<int>(gFrame.touches.size()); }

// The reference points into the shared frame, so it must not be kept past the next setFrame() or
// reset().
const Touch& Input::getTouch(int i) {
    static const Touch kNone{};
    return i >= 0 && i < touchCount() ? gFrame.touches[static_cast<size_t>(i)] : kNone;
}

// The settings are applied on reading and the stored frame keeps the raw value, which
// rawAcceleration() returns.
Vec3 Input::acceleration() { return TiltSettings::current().apply(gFrame.acceleration); }

Vec3 Input::rawAcceleration() { return gFrame.acceleration; }

bool Input::gamepadConnected() { return gFrame.gamepad.connected; }
Vec2 Input::gamepadLeftStick() { return gFrame.gamepad.leftStick; }
Vec2 Input::gamepadRightStick() { return gFrame.gamepad.rightStick; }
bool Input::getButton(GamepadButton b) { return gFrame.gamepad.buttons.held.test(index(b)); }
bool Input::getButtonDown(GamepadButton b) { return gFrame.gamepad.buttons.down.test(index(b)); }
bool Input::getButtonUp(GamepadButton b) { return gFrame.gamepad.buttons.up.test(index(b)); }

// The engine:: prefix is needed: inside the class the bare name would find this member, not the
// free function.
bool Input::actionDown(Action action) { return engine::actionDown(gFrame, action); }
bool Input::actionHeld(Action action) { return engine::actionHeld(gFrame, action); }

// One swipe at most comes out of a frame. If Up and Left go down together the result is Up, and
// the left press is not saved for later.
std::optional<Swipe> Input::keySwipe() {
    if (actionDown(Action::SwipeUp)) return Swipe::Up;
    if (actionDown(Action::SwipeDown)) return Swipe::Down;
    if (actionDown(Action::SwipeLeft)) return Swipe::Left;
    if (actionDown(Action::SwipeRight)) return Swipe::Right;
    return std::nullopt;
}

}  // namespace engine
