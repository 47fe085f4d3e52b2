#include "engine/ui/ScrollText.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Scrollbar.h"
#include "engine/ui/Text.h"

namespace engine::ui {

void ScrollText::lateUpdate() {
    if (!viewport || !text || !bar) return;
    auto* rect = text->gameObject().getComponent<RectTransform>();
    if (!rect) return;
    const Vec2 window = viewport->placement().rect.size();
    if (window.x <= 0.0f || window.y <= 0.0f) return;
    // The text sits at the viewport's top, as wide as it; its height is what its lines take.
    rect->anchorMin = rect->anchorMax = rect->pivot = {0.5f, 1.0f};
    // Only the width shapes the lines, so keeping last frame's height keeps the layout cached.
    rect->sizeDelta.x = window.x;
    const float lines = text->layout(rect->placement()).size().y;
    const float height = std::max(lines, window.y);
    if (rect->sizeDelta.y != height) rect->sizeDelta.y = height;
    bar->setSize(window.y / height);
    rect->anchoredPosition = {0.0f, (1.0f - bar->value()) * (height - window.y)};
}

}  // namespace engine::ui
