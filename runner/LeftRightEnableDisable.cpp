/*
 * Hides the parent object when a collider with the player tag enters, and shows it again when
 * DisableSwipeControl is called; without a parent, neither does anything.
 */
#include "runner/LeftRightEnableDisable.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "runner/Tags.h"

namespace {

void setParentActive(engine::Transform& self, bool active) {
    if (engine::Transform* parent = self.parent()) parent->gameObject().setActive(active);
}

}  // namespace

void LeftRightEnableDisable::onTriggerEnter(engine::Collider& other) {
    if (other.gameObject().compareTag(tag::kPlayer)) setParentActive(transform(), false);
}

void LeftRightEnableDisable::DisableSwipeControl() { setParentActive(transform(), true); }
