/*
 * Shows the parent on enabling and schedules its hiding; with no parent, both steps do nothing.
 */
#include "track/StartGate.h"

#include "engine/core/GameObject.h"

namespace {
constexpr float kShownSeconds = 10.0f;
}

void StartGate::onEnable() {
    ShowParent(true);
    invoke("HideGate", kShownSeconds, [this] { ShowParent(false); });
}

void StartGate::ShowParent(bool show) {
    if (engine::Transform* parent = transform().parent()) parent->gameObject().setActive(show);
}
