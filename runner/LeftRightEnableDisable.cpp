/*
 * Switches the parent object off when the player enters this trigger. This object goes inactive
 * with its parent, so DisableSwipeControl must be called from elsewhere to bring both back.
 */
#include "runner/LeftRightEnableDisable.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"

namespace {

void setParentActive(engine::Transform& self, bool active) {
    if (engine::Transform* parent = self.parent()) parent->gameObject().setActive(active);
}

}  // namespace

void LeftRightEnableDisable::onTriggerEnter(engine::Collider& other) {
    if (other.gameObject().compareTag("Player")) setParentActive(transform(), false);
}

void LeftRightEnableDisable::DisableSwipeControl() { setParentActive(transform(), true); }
