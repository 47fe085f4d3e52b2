#include "engine/ui/ScaleToFit.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {

void ScaleToFit::fit() {
    const auto* rect = gameObject().getComponent<RectTransform>();
    const Transform* parent = transform().parent();
    if (!rect || !parent) return;
    const Vec2 room = placementOf(parent->gameObject()).rect.size() - 2.0f * margin;
    float scale = 1.0f;
    for (int axis = 0; axis < 2; ++axis)
        if (rect->sizeDelta[axis] > 0.0f) scale = std::min(scale, room[axis] / rect->sizeDelta[axis]);
    scale = std::max(scale, 0.05f);
    transform().setLocalScale({scale, scale, 1.0f});
}

}  // namespace engine::ui
