// SDL events in, frames out: the translation of keys, buttons, coordinates and window
// events. The events are built by hand, so no device or video driver is needed.
#include <gtest/gtest.h>

#include "engine/input/Input.h"
#include "engine/input/SdlInputSource.h"

namespace inputtest {
namespace {

using engine::InputFrame;
using engine::Key;
using engine::SdlInputSource;
using engine::Vec2;

// `SDL_Event` is a union, and its `type` overlaps the `type` at the start of each member struct.
// The helpers fill in only the fields their tests need.
SDL_Event keyEvent(Uint32 type, SDL_Keycode code, bool repeat = false) {
    SDL_Event e{};
    e.type = type;
    e.key.type = type;
    e.key.keysym.sym = code;
    e.key.repeat = repeat ? 1 : 0;
    return e;
}

// x and y are window pixels as SDL counts them, with y growing downwards from the top.
SDL_Event mouseButton(Uint32 type, Uint8 button, int x, int y) {
    SDL_Event e{};
    e.type = type;
    e.button.type = type;
    e.button.button = button;
    e.button.x = x;
    e.button.y = y;
    return e;
}

// Carries the new position and the movement since the last event. SDL reports them separately, so
// a caller must keep them consistent, as with (100, 10) to (110, 40) and a movement of (10, 30).
SDL_Event motion(int x, int y, int dx, int dy) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.x = x;
    e.motion.y = y;
    e.motion.xrel = dx;
    e.motion.yrel = dy;
    return e;
}

// x and y are fractions of the window from 0 to 1, not pixels, with y again measured from the top.
SDL_Event finger(Uint32 type, SDL_FingerID id, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.type = type;
    e.tfinger.touchId = 1;
    e.tfinger.fingerId = id;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
}

// For a size change the two data fields hold the new width and height; a focus event leaves them
// at 0.
SDL_Event windowEvent(Uint8 what, int w = 0, int h = 0) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = what;
    e.window.data1 = w;
    e.window.data2 = h;
    return e;
}

// The key sets are bitsets indexed by the enum's numeric value, one bit per key.
bool down(const InputFrame& f, Key k) { return f.keys.down.test(static_cast<size_t>(k)); }
bool held(const InputFrame& f, Key k) { return f.keys.held.test(static_cast<size_t>(k)); }
bool up(const InputFrame& f, Key k) { return f.keys.up.test(static_cast<size_t>(k)); }

TEST(SdlInputSource, KeysMapByLabelAndBackIsEscape) {
    SdlInputSource source({540, 960});
    const std::pair<SDL_Keycode, Key> cases[] = {
        {SDLK_a, Key::A},      {SDLK_z, Key::Z},         {SDLK_7, Key::Digit7},
        {SDLK_F11, Key::F11},  {SDLK_LEFT, Key::Left},   {SDLK_ESCAPE, Key::Escape},
        {SDLK_AC_BACK, Key::Escape}, {SDLK_RCTRL, Key::Ctrl}, {SDLK_KP_ENTER, Key::Enter},
    };
    // Each case runs press, repeat and release in three frames. The release matters for the next
    // case too: Escape and the Android back key share `Key::Escape`, so a key left held would hide
    // the second press.
    for (auto [code, key] : cases) {
        source.handleEvent(keyEvent(SDL_KEYDOWN, code));
        const InputFrame pressed = source.endFrame(1.0f / 60);
        EXPECT_TRUE(down(pressed, key)) << SDL_GetKeyName(code);
        source.handleEvent(keyEvent(SDL_KEYDOWN, code, true));  // auto-repeat
        EXPECT_FALSE(down(source.endFrame(1.0f / 60), key)) << SDL_GetKeyName(code);
        source.handleEvent(keyEvent(SDL_KEYUP, code));
        EXPECT_TRUE(up(source.endFrame(1.0f / 60), key)) << SDL_GetKeyName(code);
    }
    source.handleEvent(keyEvent(SDL_KEYDOWN, SDLK_PRINTSCREEN));  // not one of ours
    // An unmapped key must set no bit at all, not fall through to some default key.
    EXPECT_TRUE(source.endFrame(1.0f / 60).keys.down.none());
}

TEST(SdlInputSource, PointerYCountsFromTheBottomAndRightButtonIsOne) {
    SdlInputSource source({540, 960});
    source.handleEvent(mouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT, 100, 10));  // near the top
    InputFrame f = source.endFrame(1.0f / 60);
    // 10 pixels below the top of a window 960 high is 960 - 10 = 950 from the bottom. The right
    // button has index 1 in the frame, although SDL numbers it 3.
    EXPECT_EQ(f.mousePosition, Vec2(100, 950));
    EXPECT_TRUE(f.mouse.down.test(1));
    EXPECT_FALSE(f.mouse.down.test(0));

    source.handleEvent(motion(110, 40, 10, 30));  // moving down the screen
    f = source.endFrame(1.0f / 60);
    EXPECT_EQ(f.mousePosition, Vec2(110, 920));
    // The delta is flipped as well as the position: y goes from 950 to 920, so 30 pixels down the
    // screen reads as -30.
    EXPECT_EQ(f.mouseDelta, Vec2(10, -30));

    // After a resize the flip uses the new height.
    source.handleEvent(windowEvent(SDL_WINDOWEVENT_SIZE_CHANGED, 1280, 720));
    source.handleEvent(motion(0, 0, 0, 0));
    f = source.endFrame(1.0f / 60);
    EXPECT_EQ(f.windowSize, glm::ivec2(1280, 720));
    // The top edge now lies at 720 - 0 = 720. With the old height it would still read 960.
    EXPECT_EQ(f.mousePosition, Vec2(0, 720));
}

TEST(SdlInputSource, FingersAreNormalisedTimesTheWindow) {
    SdlInputSource source({540, 960});
    source.handleEvent(finger(SDL_FINGERDOWN, 55, 0.25f, 0.75f));
    InputFrame f = source.endFrame(1.0f / 60);
    ASSERT_EQ(f.touches.size(), 1u);
    EXPECT_EQ(f.touches[0].fingerId, 0);
    // 0.25 * 540 = 135 across, and (1 - 0.75) * 960 = 240 up from the bottom. The device's id 55
    // has become 0.
    EXPECT_EQ(f.touches[0].position, Vec2(135, 240));

    source.handleEvent(finger(SDL_FINGERMOTION, 55, 0.5f, 0.5f));
    f = source.endFrame(1.0f / 60);
    EXPECT_EQ(f.touches[0].phase, engine::TouchPhase::Moved);
    // The finger is now at (270, 480), so the movement from (135, 240) happens to equal the
    // earlier position.
    EXPECT_EQ(f.touches[0].deltaPosition, Vec2(135, 240));

    source.handleEvent(finger(SDL_FINGERUP, 55, 0.5f, 0.5f));
    // A lifted finger stays in the list for one more frame as Ended, so that readers can see it
    // end, and then disappears.
    EXPECT_EQ(source.endFrame(1.0f / 60).touches[0].phase, engine::TouchPhase::Ended);
    EXPECT_TRUE(source.endFrame(1.0f / 60).touches.empty());
}

TEST(SdlInputSource, LosingFocusReleasesWhatWasHeld) {
    SdlInputSource source({540, 960});
    source.handleEvent(keyEvent(SDL_KEYDOWN, SDLK_e));
    source.handleEvent(mouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 5, 5));
    EXPECT_TRUE(held(source.endFrame(1.0f / 60), Key::E));
    // No key-up or button-up event follows, as the window may never get one after losing focus.
    // The source has to produce the up edges itself, or the key and button would stay held.
    source.handleEvent(windowEvent(SDL_WINDOWEVENT_FOCUS_LOST));
    const InputFrame f = source.endFrame(1.0f / 60);
    EXPECT_FALSE(held(f, Key::E));
    EXPECT_TRUE(up(f, Key::E));
    EXPECT_TRUE(f.mouse.up.test(0));
}

TEST(SdlInputSource, GamepadAxesFlipYAndDropTheDeadZone) {
    SdlInputSource source({540, 960});
    auto axis = [&](Uint8 which, Sint16 value) {
        SDL_Event e{};
        e.type = SDL_CONTROLLERAXISMOTION;
        e.caxis.axis = which;
        e.caxis.value = value;
        source.handleEvent(e);
    };
    // The raw range runs to 32767, so 3000 is about 0.09 of full travel and must read as exactly
    // 0.
    axis(SDL_CONTROLLER_AXIS_LEFTX, 3000);   // resting drift inside the dead zone
    axis(SDL_CONTROLLER_AXIS_LEFTY, -32767); // pushed up
    const InputFrame f = source.endFrame(1.0f / 60);
    EXPECT_EQ(f.gamepad.leftStick.x, 0.0f);
    // SDL counts stick y downwards as positive, so -32767 turns into +1.
    EXPECT_FLOAT_EQ(f.gamepad.leftStick.y, 1.0f);
}

}  // namespace
}  // namespace inputtest
