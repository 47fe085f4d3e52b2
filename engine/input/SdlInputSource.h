#pragma once
// Live input from SDL. The loop forwards every SDL event to handleEvent and calls
// endFrame once per frame to get that frame's input:
//   keyboard   SDL_KEYDOWN, SDL_KEYUP (repeats ignored; the Android back key is Escape)
//   mouse      SDL_MOUSEBUTTONDOWN/UP, SDL_MOUSEMOTION, SDL_MOUSEWHEEL
//   touch      SDL_FINGERDOWN/MOTION/UP (normalised positions times the window size)
//   gamepad    SDL_CONTROLLERDEVICEADDED/REMOVED, SDL_CONTROLLERBUTTONDOWN/UP,
//              SDL_CONTROLLERAXISMOTION
//   sensor     SDL_SENSORUPDATE from the accelerometer opened by openDevices, or in a
//              browser its device-motion events
//   window     SDL_WINDOWEVENT: SIZE_CHANGED (coordinates), FOCUS_LOST (release all)
// SDL counts y from the top; positions here are flipped to count from the bottom, and
// scaled from window units to drawable pixels.
#include <map>
#include <string>
#include <utility>

#include <SDL2/SDL.h>

#include "engine/input/FrameBuilder.h"

namespace engine {

class SdlInputSource {
public:
    // The window's size in SDL's window units, and the drawable's pixels per unit: the
    // game counts drawable pixels (more of them than units on high-density screens).
    explicit SdlInputSource(glm::ivec2 windowSize, Vec2 pixelScale = Vec2(1.0f));
    ~SdlInputSource();
    SdlInputSource(const SdlInputSource&) = delete;
    SdlInputSource& operator=(const SdlInputSource&) = delete;

    // Starts SDL's game-controller and sensor parts (SDL then reports connected gamepads
    // as added events) and opens the first accelerometer. False, with the reason in
    // *error, when they cannot start; keyboard, mouse and touch work regardless.
    bool openDevices(std::string* error = nullptr);
    bool hasAccelerometer() const { return sensor_ != nullptr; }

    void handleEvent(const SDL_Event& event);
    InputFrame endFrame(float seconds) { return builder_.endFrame(seconds); }
    FrameBuilder& builder() { return builder_; }

private:
    void keyEvent(const SDL_KeyboardEvent& key);
    void mouseButtonEvent(const SDL_MouseButtonEvent& button);
    void fingerEvent(const SDL_TouchFingerEvent& finger);
    void controllerAdded(int deviceIndex);
    void controllerRemoved(SDL_JoystickID id);
    void controllerButton(const SDL_ControllerButtonEvent& button);
    void controllerAxis(const SDL_ControllerAxisEvent& axis);
    void sensorEvent(const SDL_SensorEvent& sensor);
    void windowEvent(const SDL_WindowEvent& window);
    Vec2 fromWindow(int x, int y) const;

    Vec2 scale_;
    FrameBuilder builder_;
    std::map<std::pair<SDL_TouchID, SDL_FingerID>, std::int64_t> fingers_;
    std::int64_t nextFinger_ = 0;
    std::map<SDL_JoystickID, SDL_GameController*> controllers_;
    SDL_Sensor* sensor_ = nullptr;
    Uint32 subsystems_ = 0;
};

}  // namespace engine
