/*
 * Invokes onClick when a release lands on an active, interactable button.
 */
#include "engine/ui/Button.h"

namespace engine::ui {

void Button::released(Vec2 /*screen*/, bool over) {
    if (over && interactable() && isActiveAndEnabled()) onClick.invoke();
}

}  // namespace engine::ui
