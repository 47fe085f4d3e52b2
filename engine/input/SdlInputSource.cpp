/*
 * Translates SDL events into FrameBuilder calls. handleEvent sorts events by type, and the methods
 * for each device convert SDL's codes, ids, units and axis directions before passing them to
 * builder_, which gathers the frame. Positions go from window units with y down to drawable pixels
 * with y up, which needs scale_ and the builder's window size to change together. openDevices
 * starts the gamepad and sensor subsystems, and the destructor closes the devices before it shuts
 * those down.
 */
#include "engine/input/SdlInputSource.h"

#include "engine/input/TouchScreen.h"

#include "engine/core/Log.h"
#include "engine/platform/Browser.h"

namespace engine {
namespace {

// Drawable pixels per window unit: 2 or more on high-density screens and in phone
// browsers. Unchanged when the window is not known (events made up by tests).
Vec2 pixelScale(Uint32 windowId, Vec2 fallback) {
    SDL_Window* window = SDL_GetWindowFromID(windowId);
    if (!window) return fallback;
    glm::ivec2 units, pixels;
    SDL_GetWindowSize(window, &units.x, &units.y);
    SDL_GL_GetDrawableSize(window, &pixels.x, &pixels.y);
    // A zero size would divide by zero or give a zero scale, so the previous scale is kept.
    // Otherwise 800x600 units with 1600x1200 pixels give (2, 2).
    if (units.x <= 0 || units.y <= 0 || pixels.x <= 0 || pixels.y <= 0) return fallback;
    return Vec2(pixels) / Vec2(units);
}

constexpr Uint32 kDeviceSystems = SDL_INIT_GAMECONTROLLER | SDL_INIT_SENSOR;

// Works only while both enums list the range in the same unbroken order: SDLK_c is 2 after SDLK_a,
// so it becomes Key::A + 2, which is Key::C.
Key fromRange(SDL_Keycode code, SDL_Keycode first, Key firstKey) {
    return static_cast<Key>(static_cast<int>(firstKey) + (code - first));
}

// Uses keycodes, which follow the keyboard layout, and not physical positions. Left and right
// modifiers become the same Key, so the builder cannot tell the sides apart. Codes not listed,
// keypad digits among them, give None and are dropped by keyEvent.
Key toKey(SDL_Keycode code) {
    if (code >= SDLK_a && code <= SDLK_z) return fromRange(code, SDLK_a, Key::A);
    if (code >= SDLK_0 && code <= SDLK_9) return fromRange(code, SDLK_0, Key::Digit0);
    if (code >= SDLK_F1 && code <= SDLK_F12) return fromRange(code, SDLK_F1, Key::F1);
    switch (code) {
        case SDLK_UP: return Key::Up;
        case SDLK_DOWN: return Key::Down;
        case SDLK_LEFT: return Key::Left;
        case SDLK_RIGHT: return Key::Right;
        case SDLK_ESCAPE:
        case SDLK_AC_BACK: return Key::Escape;
        case SDLK_RETURN:
        case SDLK_KP_ENTER: return Key::Enter;
        case SDLK_SPACE: return Key::Space;
        case SDLK_TAB: return Key::Tab;
        case SDLK_BACKSPACE: return Key::Backspace;
        case SDLK_LSHIFT:
        case SDLK_RSHIFT: return Key::Shift;
        case SDLK_LCTRL:
        case SDLK_RCTRL: return Key::Ctrl;
        case SDLK_LALT:
        case SDLK_RALT: return Key::Alt;
        default: return Key::None;
    }
}

// The phone-engine numbering: 0 left, 1 right, 2 middle, then the side buttons.
int toMouseButton(Uint8 button) {
    // SDL numbers the middle button before the right one, so the index cannot be had by
    // subtraction. The -1 makes mouseButtonEvent ignore the button.
    switch (button) {
        case SDL_BUTTON_LEFT: return 0;
        case SDL_BUTTON_RIGHT: return 1;
        case SDL_BUTTON_MIDDLE: return 2;
        case SDL_BUTTON_X1: return 3;
        case SDL_BUTTON_X2: return 4;
        default: return -1;
    }
}

GamepadButton toButton(Uint8 button) {
    switch (button) {
        case SDL_CONTROLLER_BUTTON_A: return GamepadButton::A;
        case SDL_CONTROLLER_BUTTON_B: return GamepadButton::B;
        case SDL_CONTROLLER_BUTTON_X: return GamepadButton::X;
        case SDL_CONTROLLER_BUTTON_Y: return GamepadButton::Y;
        case SDL_CONTROLLER_BUTTON_BACK: return GamepadButton::Back;
        case SDL_CONTROLLER_BUTTON_GUIDE: return GamepadButton::Guide;
        case SDL_CONTROLLER_BUTTON_START: return GamepadButton::Start;
        case SDL_CONTROLLER_BUTTON_LEFTSTICK: return GamepadButton::LeftStick;
        case SDL_CONTROLLER_BUTTON_RIGHTSTICK: return GamepadButton::RightStick;
        case SDL_CONTROLLER_BUTTON_LEFTSHOULDER: return GamepadButton::LeftShoulder;
        case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER: return GamepadButton::RightShoulder;
        case SDL_CONTROLLER_BUTTON_DPAD_UP: return GamepadButton::DpadUp;
        case SDL_CONTROLLER_BUTTON_DPAD_DOWN: return GamepadButton::DpadDown;
        case SDL_CONTROLLER_BUTTON_DPAD_LEFT: return GamepadButton::DpadLeft;
        case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: return GamepadButton::DpadRight;
        default: return GamepadButton::None;
    }
}

// SDL's stick y grows downward; ours grows upward.
void axisValue(Uint8 axis, Sint16 raw, GamepadAxis& out, float& value) {
    // Full deflection, 32767, becomes 1. A left stick pushed fully up reads -32767, so v is -1 and
    // the negated value is 1. Triggers keep their sign.
    const float v = static_cast<float>(raw) / 32767.0f;
    switch (axis) {
        case SDL_CONTROLLER_AXIS_LEFTX: out = GamepadAxis::LeftX; value = v; break;
        case SDL_CONTROLLER_AXIS_LEFTY: out = GamepadAxis::LeftY; value = -v; break;
        case SDL_CONTROLLER_AXIS_RIGHTX: out = GamepadAxis::RightX; value = v; break;
        case SDL_CONTROLLER_AXIS_RIGHTY: out = GamepadAxis::RightY; value = -v; break;
        case SDL_CONTROLLER_AXIS_TRIGGERLEFT: out = GamepadAxis::LeftTrigger; value = v; break;
        case SDL_CONTROLLER_AXIS_TRIGGERRIGHT: out = GamepadAxis::RightTrigger; value = v; break;
        default: out = GamepadAxis::Count; value = 0.0f; break;
    }
}

}  // namespace

// The size comes in window units and is stored in pixels: 800x600 at a scale of 1.5 is stored as
// 1200x900.
SdlInputSource::SdlInputSource(glm::ivec2 windowSize, Vec2 pixelScale) : scale_(pixelScale) {
    builder_.setWindowSize(glm::ivec2(glm::round(Vec2(windowSize) * scale_)));
}

SdlInputSource::~SdlInputSource() {
    // The callback set in openDevices captures `this`, so it has to be removed before the object
    // is gone.
    browser::onDeviceMotion(nullptr);
    for (auto& [id, controller] : controllers_) SDL_GameControllerClose(controller);
    if (sensor_) SDL_SensorClose(sensor_);
    // Set only after a successful SDL_InitSubSystem, so each start is matched by one quit. It
    // comes last because the controllers and the sensor belong to these subsystems.
    if (subsystems_) SDL_QuitSubSystem(subsystems_);
}

// Can be called again: subsystems that are running and a sensor that is open are kept. The motion
// callback is installed first, so it stays in place even when SDL fails to start and false is
// returned.
bool SdlInputSource::openDevices(std::string* error) {
    // A browser has no SDL sensor: its device-motion events come in on the same axes.
    browser::onDeviceMotion([this](Vec3 a) { builder_.sensorAcceleration(a / -SDL_STANDARD_GRAVITY); });
    if (!subsystems_) {
        if (SDL_InitSubSystem(kDeviceSystems) != 0) {
            if (error) *error = std::string("cannot start gamepads and sensors: ") + SDL_GetError();
            return false;
        }
        subsystems_ = kDeviceSystems;
    }
    // A browser's SDL always lists a touch device; the page knows whether it is a phone.
    setTouchScreen(browser::kInBrowser ? browser::touchOnly() : SDL_GetNumTouchDevices() > 0);
    // Takes the first accelerometer that opens; when opening fails, sensor_ stays null and the
    // search goes on. Having none is not an error.
    for (int i = 0; i < SDL_NumSensors() && !sensor_; ++i)
        if (SDL_SensorGetDeviceType(i) == SDL_SENSOR_ACCEL) sensor_ = SDL_SensorOpen(i);
    return true;
}

// Scales first, then flips y against the height in pixels: with a scale of 2 and a height of 1200,
// the point (50, 100) becomes (100, 1000).
Vec2 SdlInputSource::fromWindow(int x, int y) const {
    return {static_cast<float>(x) * scale_.x, static_cast<float>(builder_.windowSize().y) - static_cast<float>(y) * scale_.y};
}

void SdlInputSource::handleEvent(const SDL_Event& e) {
    switch (e.type) {
        case SDL_KEYDOWN:
        case SDL_KEYUP: keyEvent(e.key); break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: mouseButtonEvent(e.button); break;
        case SDL_MOUSEMOTION:
            // The movement is a difference, so its y only changes sign and needs no window height.
            builder_.mouseMotion(fromWindow(e.motion.x, e.motion.y),
                                 Vec2(e.motion.xrel, -e.motion.yrel) * scale_);
            break;
        case SDL_MOUSEWHEEL:
            // With a flipped wheel SDL reports the opposite sign, so it is turned back to keep
            // positive meaning away from the user.
            builder_.scroll(e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -e.wheel.preciseY : e.wheel.preciseY);
            break;
        case SDL_FINGERDOWN:
            setTouchScreen(true);  // a touch screen plugged in later
            fingerEvent(e.tfinger);
            break;
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: fingerEvent(e.tfinger); break;
        // `which` is a device index in the added event but an instance id in the removed one, so
        // the two methods take different kinds of number.
        case SDL_CONTROLLERDEVICEADDED: controllerAdded(e.cdevice.which); break;
        case SDL_CONTROLLERDEVICEREMOVED: controllerRemoved(e.cdevice.which); break;
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP: controllerButton(e.cbutton); break;
        case SDL_CONTROLLERAXISMOTION: controllerAxis(e.caxis); break;
        case SDL_SENSORUPDATE: sensorEvent(e.sensor); break;
        case SDL_WINDOWEVENT: windowEvent(e.window); break;
        default: break;
    }
}

void SdlInputSource::keyEvent(const SDL_KeyboardEvent& key) {
    // A held key sends repeated downs; dropping them leaves one press per real press.
    if (key.repeat) return;
    const Key k = toKey(key.keysym.sym);
    if (k == Key::None) return;
    if (key.type == SDL_KEYDOWN) builder_.keyDown(k);
    else builder_.keyUp(k);
}

void SdlInputSource::mouseButtonEvent(const SDL_MouseButtonEvent& button) {
    const int index = toMouseButton(button.button);
    if (index < 0) return;
    // Moves the pointer first, so the press or release is recorded at the place where it happened.
    // Any jump also counts as pointer movement.
    builder_.mouseMoveTo(fromWindow(button.x, button.y));
    if (button.type == SDL_MOUSEBUTTONDOWN) builder_.mouseButtonDown(index);
    else builder_.mouseButtonUp(index);
}

void SdlInputSource::fingerEvent(const SDL_TouchFingerEvent& f) {
    const glm::ivec2 size = builder_.windowSize();
    // SDL gives finger positions as fractions of the window from the top: y = 0.25 in a window
    // 1200 pixels high becomes 900.
    const Vec2 position{f.x * static_cast<float>(size.x), (1.0f - f.y) * static_cast<float>(size.y)};
    // Finger ids are only unique per touch device, so each (device, finger) pair gets
    // its own number.
    const auto key = std::make_pair(f.touchId, f.fingerId);
    auto it = fingers_.find(key);
    if (f.type == SDL_FINGERDOWN && it == fingers_.end()) it = fingers_.emplace(key, nextFinger_++).first;
    // A move or lift for a finger with no recorded touch down is ignored.
    if (it == fingers_.end()) return;
    if (f.type == SDL_FINGERDOWN) builder_.touchDown(it->second, position);
    else if (f.type == SDL_FINGERMOTION) builder_.touchMove(it->second, position);
    else {
        builder_.touchUp(it->second, position);
        // Erased after touchUp has used the number. SDL may reuse the pair for a later touch,
        // which then gets a fresh number.
        fingers_.erase(it);
    }
}

void SdlInputSource::controllerAdded(int deviceIndex) {
    SDL_GameController* controller = SDL_GameControllerOpen(deviceIndex);
    if (!controller) {
        log::error(std::string("cannot open gamepad: ") + SDL_GetError());
        return;
    }
    // The instance id stays the same while the controller is connected, whereas device indices
    // shift as others come and go, so it is the map's key.
    const SDL_JoystickID id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(controller));
    if (controllers_.count(id)) {
        SDL_GameControllerClose(controller);  // already open; SDL keeps a count
        return;
    }
    controllers_[id] = controller;
    builder_.gamepadAdded();
}

void SdlInputSource::controllerRemoved(SDL_JoystickID id) {
    auto it = controllers_.find(id);
    // An id that was not opened here is skipped, so the builder gets one gamepadRemoved for each
    // gamepadAdded.
    if (it == controllers_.end()) return;
    SDL_GameControllerClose(it->second);
    controllers_.erase(it);
    builder_.gamepadRemoved();
}

// Which controller sent the event is not looked at, here or in controllerAxis, so all open
// gamepads feed the same state.
void SdlInputSource::controllerButton(const SDL_ControllerButtonEvent& button) {
    const GamepadButton b = toButton(button.button);
    if (b == GamepadButton::None) return;
    if (button.type == SDL_CONTROLLERBUTTONDOWN) builder_.gamepadButtonDown(b);
    else builder_.gamepadButtonUp(b);
}

void SdlInputSource::controllerAxis(const SDL_ControllerAxisEvent& axis) {
    GamepadAxis which = GamepadAxis::Count;
    float value = 0.0f;
    axisValue(axis.axis, axis.value, which, value);
    builder_.gamepadAxis(which, value);
}

void SdlInputSource::sensorEvent(const SDL_SensorEvent& sensor) {
    // Lets through only the accelerometer opened in openDevices, since another sensor's numbers
    // would be taken for acceleration.
    if (!sensor_ || sensor.which != SDL_SensorGetInstanceID(sensor_)) return;
    // SDL reports the push against gravity in m/s²; the game reads gravity itself in g.
    builder_.sensorAcceleration(Vec3(sensor.data[0], sensor.data[1], sensor.data[2]) / -SDL_STANDARD_GRAVITY);
}

void SdlInputSource::windowEvent(const SDL_WindowEvent& window) {
    if (window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
        // The scale is refreshed before the size is computed from it, as the event gives window
        // units and the pixel density may have changed too.
        scale_ = pixelScale(window.windowID, scale_);
        builder_.setWindowSize(glm::ivec2(glm::round(Vec2(window.data1, window.data2) * scale_)));
    }
    else if (window.event == SDL_WINDOWEVENT_FOCUS_LOST) builder_.releaseAll();
}

}  // namespace engine
