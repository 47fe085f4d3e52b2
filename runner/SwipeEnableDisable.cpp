/*
 * Turns the mode left armed by SwipeControl into one LeftSwiped or RightSwiped call on the linked
 * runner when a player-tagged collider enters, then schedules the reset of that mode.
 */
#include "runner/SwipeEnableDisable.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Links.h"
#include "engine/core/Log.h"
#include "engine/physics/Collider.h"
#include "runner/PlayerScript.h"
#include "runner/SwipeControl.h"
#include "runner/Tags.h"

namespace {
constexpr float kModeClearSeconds = 1.5f;
}

void SwipeEnableDisable::onTriggerEnter(engine::Collider& other) {
    engine::log::debug("Collider " + other.gameObject().name() + " CurrMode " + std::to_string(SwipeControl::CurrentMode));
    if (!other.gameObject().compareTag(tag::kPlayer)) return;
    // Only the turn armed on entry is taken here.
    if (PlayerScript* runner = engine::linked(PlayerScript::instance)) {
        if (SwipeControl::CurrentMode == SwipeControl::MODE_LEFT)
            runner->LeftSwiped();
        else if (SwipeControl::CurrentMode == SwipeControl::MODE_RIGHT)
            runner->RightSwiped();
    }
    // Scheduled on each player entry, even with no turn armed. It resets the mode current when it
    // fires, so a swipe made meanwhile is cleared too.
    invoke("DisableSwipeControl", kModeClearSeconds, [this] { DisableSwipeControl(); });
}

void SwipeEnableDisable::DisableSwipeControl() { SwipeControl::CurrentMode = -1; }
