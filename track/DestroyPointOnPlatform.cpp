/*
 * Turns contact with the player's collider into a delayed PlatformManager::RePosition call for the
 * marker's parent.
 */
#include "runner/Tags.h"
#include "track/DestroyPointOnPlatform.h"

#include "engine/core/GameObject.h"
#include "engine/core/Links.h"
#include "engine/physics/Collider.h"
#include "track/PlatformManager.h"

namespace {
constexpr float kRecycleDelaySeconds = 7.0f;
}

void DestroyPointOnPlatform::onTriggerEnter(engine::Collider& other) {
    if (!other.gameObject().compareTag(tag::kPlayer)) return;
    // Every contact schedules its own recycle.
    invoke("RePosition", kRecycleDelaySeconds, [this] { RecycleParent(); });
}

// Parent and manager are looked up when the delay ends, not at contact; if either is absent,
// nothing is recycled.
void DestroyPointOnPlatform::RecycleParent() {
    engine::Transform* root = transform().parent();
    if (PlatformManager* platforms = engine::linked(PlatformManager::instance); root && platforms)
        platforms->RePosition(root->gameObject());
}
