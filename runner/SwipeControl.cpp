#include "runner/SwipeControl.h"

#include <cmath>
#include <optional>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Links.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/platform/Platform.h"
#include "engine/platform/Screen.h"
#include "engine/render/Animation.h"
#include "engine/ui/UiEvents.h"
#include "game/hud/GamePlayUI.h"
#include "game/SoundManager.h"
#include "runner/PlayerScript.h"

int SwipeControl::CurrentMode = -1;
bool SwipeControl::isSwipeEnable = false;
bool SwipeControl::isSwipeLeftRightPressed = false;

namespace {

constexpr float kTouchSwipeFraction = 0.01f;  // of the screen, before a moving touch is a swipe
constexpr float kTapPixels = 10.0f;           // a shorter drag is a tap
constexpr float kModeResetSeconds = 1.2f;

using GameState = GameManager::GameState;

std::string describe(engine::Vec2 p) {
    std::string text = "(";
    text += std::to_string(p.x);
    text += ", ";
    text += std::to_string(p.y);
    text += ")";
    return text;
}

// A moving touch's offset in screen fractions: steeper than level is vertical, else
// horizontal (a tie counts as horizontal, no sideways movement as right).
SwipeDirection classifyTouch(engine::Vec2 d) {
    if (std::abs(d.y) > std::abs(d.x)) return d.y < 0.0f ? SwipeDirection::Down : SwipeDirection::Up;
    return d.x < 0.0f ? SwipeDirection::Left : SwipeDirection::Right;
}

// A drag by its angle to the left-pointing axis. Going down, the sector between 45° and
// 67.5° recognises nothing.
std::optional<SwipeDirection> classifyDrag(engine::Vec2 start, engine::Vec2 end) {
    const engine::Vec2 along = glm::normalize(end - start);
    const float a = glm::degrees(std::acos(glm::clamp(glm::dot(along, engine::Vec2(-1.0f, 0.0f)), -1.0f, 1.0f)));
    if (a < 45.0f) return SwipeDirection::Left;
    if (a >= 135.0f) return SwipeDirection::Right;
    if (end.y > start.y) return SwipeDirection::Up;
    if (a >= 67.5f) return SwipeDirection::Down;
    return std::nullopt;
}

// Paused: time stopped (a pause or a video) or the pause popup open while time still runs
// out its last 0.3 s.
bool paused() {
    if (engine::Time::timeScale() == 0.0f) return true;
    const GamePlayUI* hud = engine::linked(GamePlayUI::instance);
    return hud && hud->pausePopup && hud->pausePopup->activeSelf();
}

}  // namespace

void SwipeControl::start() {
    GameManager* manager = engine::linked(GameManager::instance());
    const int index = manager ? manager->selectedCharacter : 0;
    if (index < 0 || index >= static_cast<int>(playersList.size()) || !playersList[index]) return;
    player = playersList[index];
    if (engine::Transform* parent = player->transform().parent()) parent->gameObject().setActive(true);
}

// While paused no swipe, drag or key reaches the runner.
void SwipeControl::update() {
    if (paused()) return;
    InputFromUser();
    pointerInput();
    keyInput();
}

// The phone's touch path; the desktop's touch screen reaches the game as the mouse.
void SwipeControl::InputFromUser() {
    if (!engine::Platform::isAndroid()) return;
    if (engine::Input::touchCount() != 1) {
        m_IsSwiping = false;
        return;
    }
    const engine::Touch& touch = engine::Input::getTouch(0);
    if (touch.phase == engine::TouchPhase::Began) {
        m_StartingTouch = touch.position;
        m_IsSwiping = true;
        return;
    }
    if (touch.phase == engine::TouchPhase::Ended) {
        m_IsSwiping = false;
        return;
    }
    if (!m_IsSwiping || touch.phase != engine::TouchPhase::Moved) return;
    const engine::Vec2 screen{static_cast<float>(engine::Screen::width()), static_cast<float>(engine::Screen::height())};
    const engine::Vec2 d = (touch.position - m_StartingTouch) / screen;
    // A short movement may still grow into a swipe.
    if (glm::length(d) <= kTouchSwipeFraction) return;
    Swiped(classifyTouch(d));
    m_IsSwiping = false;
}

// The mouse's left button is the desktop's pointer: a press on a widget is the widget's.
void SwipeControl::pointerInput() {
    if (engine::ui::UiEvents::pressBeganOnUi()) return;
    if (engine::Input::getMouseButtonDown(0)) OnMouseDown1();
    if (engine::Input::getMouseButtonUp(0)) OnMouseUp1();
}

void SwipeControl::keyInput() {
    if (GameManager::gameState != GameState::Playing) return;
    if (const auto swipe = engine::Input::keySwipe()) Swiped(static_cast<SwipeDirection>(*swipe));
}

void SwipeControl::OnMOVEDOWN() { press(); }

void SwipeControl::OnMouseDown1() {
    engine::log::debug("OnMouseDown");
    press();
}

void SwipeControl::press() {
    if (GameManager::gameState == GameState::GameOver) return;
    if (GameManager::gameState == GameState::Start) {
        if (auto* hud = engine::linked(GamePlayUI::instance)) hud->StartGame();
        if (engine::Animation* anim = player ? player->getComponentInChildren<engine::Animation>() : nullptr) {
            anim->crossFade("Run_d1");
            anim->setSpeed("Run_d1", 1.0f);
        }
        if (SoundManager* sound = engine::linked(SoundManager::instance()); sound && sound->bgmLoop) sound->bgmLoop->setVolume(0.5f);
    }
    if (GameManager::gameState != GameState::Playing) return;
    touchStartingTime = engine::Time::time();
    touchStartingPos = engine::Input::mousePosition();
    engine::log::debug("记录按下位置:" + describe(touchStartingPos));
}

void SwipeControl::OnMouseUp1() {
    engine::log::debug("OnMouseUp");
    if (GameManager::gameState != GameState::Playing) return;
    touchEndingPos = engine::Input::mousePosition();
    engine::log::debug("记录抬起位置:" + describe(touchEndingPos));
    touchEndingTime = engine::Time::time();
    if (glm::distance(touchStartingPos, touchEndingPos) < kTapPixels) return;
    if (const auto direction = classifyDrag(touchStartingPos, touchEndingPos)) Swiped(*direction);
}

void SwipeControl::Swiped(SwipeDirection direction) {
    PlayerScript* runner = engine::linked(PlayerScript::instance);
    switch (direction) {
        case SwipeDirection::Up:
            CurrentMode = MODE_FLYING;
            engine::log::debug("UP Swipe");
            if (runner) runner->UpSwiped();
            break;
        case SwipeDirection::Down:
            CurrentMode = MODE_ROLLING;
            engine::log::debug("Down Swipe");
            if (runner) runner->DownSwiped();
            break;
        case SwipeDirection::Left:
            CurrentMode = MODE_LEFT;
            engine::log::debug("LEFT Swipe");
            return;  // the turn stays armed for the next corner
        case SwipeDirection::Right:
            CurrentMode = MODE_RIGHT;
            engine::log::debug("RightSwipe");
            return;
    }
    // Earlier resets stay pending, so this one may also clear a turn armed after it.
    invoke("ChangeModeTODefault", kModeResetSeconds, [this] { ChangeModeTODefault(); });
}

void SwipeControl::ChangeModeTODefault() { CurrentMode = -1; }

void SwipeControl::resetStatics() {
    CurrentMode = -1;
    isSwipeEnable = false;
    isSwipeLeftRightPressed = false;
}
