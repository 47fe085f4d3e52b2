/*
 * Turns elapsed game time into the ring's fill: 1.3 s of 5.2 leaves 0.75, and the clamp holds it
 * at empty afterwards.
 */
#include "content/hud/TimerRing.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "engine/ui/Image.h"

namespace content {

void TimerRing::onEnable() {
    elapsed = 0.0f;
    if (ring) ring->fillAmount = 1.0f;
}

void TimerRing::update() {
    if (!ring) return;
    elapsed += engine::Time::deltaTime();
    ring->fillAmount = std::clamp(1.0f - elapsed / seconds, 0.0f, 1.0f);
}

}  // namespace content
