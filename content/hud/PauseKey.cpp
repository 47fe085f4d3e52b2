#include "content/hud/PauseKey.h"

#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/platform/Host.h"
#include "engine/ui/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiEvents.h"
#include "game/hud/GamePlayUI.h"

namespace content {
namespace {

bool within(const engine::GameObject& object, const engine::GameObject& root) {
    for (const engine::Transform* t = &object.transform(); t; t = t->parent())
        if (&t->gameObject() == &root) return true;
    return false;
}

// Whether a press on the button's centre would reach it now: shown, interactable and not
// under a popup (the revive offer and the game-over popup catch every press).
bool pressable(const engine::GameObject* button) {
    if (!button || !button->activeInHierarchy()) return false;
    const auto* widget = button->getComponent<engine::ui::Button>();
    const auto* rect = button->getComponent<engine::ui::RectTransform>();
    if (!widget || !widget->interactable() || !rect) return false;
    const engine::Vec2 centre = engine::ui::UiEvents::screenToWindow(rect->screenRect().center());
    const engine::ui::Graphic* top = engine::ui::UiEvents::raycast(centre);
    return top && within(top->gameObject(), *button);
}

}  // namespace

void PauseKey::onEnable() {
    if (!listener_) listener_ = engine::Host::addLifecycleListener([this](bool inFront) {
        if (!inFront) appLeftTheFront();
    });
}

void PauseKey::onDisable() {
    engine::Host::removeLifecycleListener(listener_);
    listener_ = 0;
}

PauseKey::~PauseKey() { engine::Host::removeLifecycleListener(listener_); }

void PauseKey::appLeftTheFront() {
    if (!hud || !hud->pausePopup || hud->pausePopup->activeSelf() || !pressable(hud->pauseButton)) return;
    hud->OnPauseButtonClicked();
    // As the popup stands once grown: no frame runs on before time stops.
    engine::tween::cancel(*hud->pausePopup);
    hud->pausePopup->transform().setLocalScale(engine::Vec3(1.0f));
    hud->pauseGame();
}

void PauseKey::update() {
    if (!hud || !engine::Input::actionDown(engine::Action::Pause)) return;
    if (hud->pausePopup && hud->pausePopup->activeSelf())
        hud->resumeButtonClicked();
    else if (pressable(hud->pauseButton))
        hud->OnPauseButtonClicked();
}

}  // namespace content
