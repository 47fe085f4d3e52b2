/*
 * Looks up the animator among the children once in awake; PlayAnim then sets its "idle" flag, or
 * does nothing without one.
 */
#include "runner/FollowAI.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Animator.h"

void FollowAI::awake() {
    animator = gameObject().getComponentInChildren<engine::Animator>(true);
    if (target) offset = target->position() - transform().position();
}

void FollowAI::PlayAnim(bool isIdle) {
    if (animator) animator->setBool("idle", isIdle);
}
