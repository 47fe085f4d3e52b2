/*
 * Computes a uniform scale, at most 1, from the parent's rect and the object's sizeDelta, and
 * writes it as the local scale.
 */
#include "engine/ui/ScaleToFit.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {

void ScaleToFit::fit() {
    const auto* own = gameObject().getComponent<RectTransform>();
    const Transform* parent = transform().parent();
    if (!own || !parent) return;
    const Vec2 room = placementOf(parent->gameObject()).rect.size() * (1.0f - 2.0f * margin);
    // At least one unit per axis, so the divisions below never meet zero.
    const Vec2 size = glm::max(own->sizeDelta, Vec2(1.0f));
    const float s = std::clamp(std::min(room.x / size.x, room.y / size.y), 0.0f, 1.0f);
    transform().setLocalScale(Vec3(s, s, 1.0f));
}

}  // namespace engine::ui
