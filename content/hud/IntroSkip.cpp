#include "content/hud/IntroSkip.h"

#include "content/hud/IntroCameraMove.h"
#include "engine/input/Input.h"
#include "engine/platform/Platform.h"
#include "engine/ui/UiEvents.h"
#include "game/hud/GamePlayUI.h"

namespace content {

void IntroSkip::update() {
    if (!hud || !hud->introSkippable()) {
        pressed_ = false;
        return;
    }
    const bool key = engine::Input::getKeyDown(engine::Key::Enter) ||
                     engine::Input::getButtonDown(engine::GamepadButton::X);
    if (!key && !tapped() && !touchTapped()) return;
    hud->SkipIntro();
    if (intro) intro->finish();
}

// The mouse (and the desktop's touch screen, which reaches the game as the mouse): down
// and up again within a few pixels, not on a control.
bool IntroSkip::tapped() {
    if (engine::Input::getMouseButtonDown(0) && !engine::ui::UiEvents::pressBeganOnUi()) {
        pressed_ = true;
        pressedAt_ = engine::Input::mousePosition();
    }
    if (!engine::Input::getMouseButtonUp(0) || !pressed_) return false;
    pressed_ = false;
    return glm::length(engine::Input::mousePosition() - pressedAt_) < kTapPixels;
}

// The phone's touch: one finger down and up again within a few pixels.
bool IntroSkip::touchTapped() {
    if (!engine::Platform::isAndroid() || engine::Input::touchCount() != 1) return false;
    const engine::Touch& touch = engine::Input::getTouch(0);
    if (touch.phase == engine::TouchPhase::Began) {
        pressed_ = true;
        pressedAt_ = touch.position;
        return false;
    }
    if (touch.phase != engine::TouchPhase::Ended || !pressed_) return false;
    pressed_ = false;
    return glm::length(touch.position - pressedAt_) < kTapPixels;
}

}  // namespace content
