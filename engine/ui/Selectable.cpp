/*
 * Turns pointer events into hover and press flags, derives one state from them and paints it as a
 * tint on the target graphic. Changes to the flags are followed by refreshTint, and the derived
 * widgets' hooks run after it, so they see the new state.
 */
#include "engine/ui/Selectable.h"

#include "engine/core/GameObject.h"

namespace engine::ui {

void Selectable::setInteractable(bool on) {
    if (interactable_ == on) return;
    interactable_ = on;
    // Dropping the hold makes later moves and the release of this press do nothing, so released()
    // is not called for it.
    if (!on) held_ = heldOver_ = false;
    refreshTint();
}

Graphic* Selectable::targetGraphic() const {
    if (Graphic* g = target_.get()) return g;
    return gameObject().getComponent<Graphic>();
}

void Selectable::setTargetGraphic(Graphic* graphic) {
    // The old graphic goes back to white before target_ changes, since targetGraphic() reads
    // target_.
    if (Graphic* old = targetGraphic()) old->tint = Vec4(1.0f);
    target_.set(graphic);
    refreshTint();
}

Selectable::State Selectable::state() const {
    // The order is the priority: a disabled widget stays Disabled even under the pointer, though
    // its hover is still tracked.
    if (!interactable_) return State::Disabled;
    if (isPressed()) return State::Pressed;
    if (hovered_) return State::Highlighted;
    return State::Normal;
}

void Selectable::refreshTint() {
    Graphic* g = targetGraphic();
    if (!g) return;
    switch (state()) {
        case State::Normal: g->tint = tints.normal; break;
        case State::Highlighted: g->tint = tints.highlighted; break;
        case State::Pressed: g->tint = tints.pressed; break;
        case State::Disabled: g->tint = tints.disabled; break;
    }
}

void Selectable::onEnable() { refreshTint(); }

void Selectable::onDisable() {
    // A hidden widget forgets its pointer; showing it again starts clean.
    hovered_ = held_ = heldOver_ = false;
    refreshTint();
}

void Selectable::pointerEnter() {
    hovered_ = true;
    refreshTint();
}

void Selectable::pointerExit() {
    hovered_ = false;
    refreshTint();
}

void Selectable::pointerDown(Vec2 screen) {
    if (!interactable_) return;
    held_ = heldOver_ = true;
    refreshTint();
    pressed(screen);
}

void Selectable::pointerMove(Vec2 screen, bool over) {
    if (!held_) return;
    heldOver_ = over;
    refreshTint();
    dragged(screen);
}

void Selectable::pointerUp(Vec2 screen, bool over) {
    if (!held_) return;
    held_ = heldOver_ = false;
    refreshTint();
    released(screen, over);
}

void Selectable::pointerCancel() {
    // Unlike pointerUp, this ends the press without calling released().
    held_ = heldOver_ = hovered_ = false;
    refreshTint();
}

}  // namespace engine::ui
