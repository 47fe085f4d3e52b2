/*
 * Moves the chest's parts from two clocks. While closed, a running phase drives a squash and a
 * sideways rock; playOpen stills both and starts a short timer that raises the lid and grows the
 * glow. onEnable returns to the closed state, and parts that are not set are skipped.
 */
#include "ads/ChestAnimation.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/RectTransform.h"

namespace Orvel::AdModule {
namespace {

constexpr float kLidLift = 120.0f;  // reference pixels
constexpr float kOpenSeconds = 0.35f;

engine::ui::RectTransform* rectOf(engine::GameObject* o) {
    return o ? o->getComponent<engine::ui::RectTransform>() : nullptr;
}

}  // namespace

void ChestAnimation::awake() {
    // Taken once, before update shifts the chest, since every rock is measured from this x.
    if (auto* chestRect = rectOf(chest)) restX_ = chestRect->anchoredPosition.x;
}

void ChestAnimation::onEnable() {
    phase_ = 0.0f;
    openSeconds_ = 0.0f;
    open_ = false;
    if (auto* lidRect = rectOf(lid)) lidRect->anchoredPosition.y = 0.0f;
    if (glow) glow->setActive(false);
}

void ChestAnimation::playOpen() {
    open_ = true;
    openSeconds_ = 0.0f;
    if (glow) glow->setActive(true);
}

void ChestAnimation::update() {
    const float dt = engine::Time::deltaTime();
    // Summing the phase lets speed change without a jump in the sine.
    phase_ += dt * speed * 6.0f;
    if (chest) {
        // A squash and a rock that quicken as the bar fills; still once open.
        const float wobble = open_ ? 0.0f : std::sin(phase_);
        const float squash = 1.0f + 0.04f * wobble * std::min(speed, 2.5f) / 2.5f;
        chest->transform().setLocalScale({1.0f / squash, squash, 1.0f});
        // The rock reaches 5 pixels at speed 1 and 20 at speed 2.5.
        if (auto* r = rectOf(chest)) r->anchoredPosition.x = restX_ + 10.0f * wobble * (speed - 0.5f);
    }
    if (!open_) return;
    openSeconds_ = std::min(openSeconds_ + dt, kOpenSeconds);
    const float t = openSeconds_ / kOpenSeconds;
    // Eases out: at half time the lid is already at 0.75 of its lift, 90 of 120 pixels.
    if (auto* lidRect = rectOf(lid)) lidRect->anchoredPosition.y = kLidLift * (1.0f - (1.0f - t) * (1.0f - t));
    if (glow) glow->transform().setLocalScale(engine::Vec3(0.6f + 0.4f * t));
}

}  // namespace Orvel::AdModule
