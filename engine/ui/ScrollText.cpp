#include "engine/ui/ScrollText.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Scrollbar.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiEvents.h"

namespace engine::ui {

// Over the viewport, with nothing on top of the text's own well or the text.
bool ScrollText::pointerOnText(Vec2 screen) const {
    if (!viewport->placement().screenRect().contains(screen)) return false;
    const Graphic* top = UiEvents::raycast(UiEvents::screenToWindow(screen));
    const Transform* well = viewport->transform().parent();
    if (!top) return false;
    const Transform& hit = top->transform();
    return &hit == well || &hit == &viewport->transform() || hit.isChildOf(viewport->transform());
}

float ScrollText::hiddenHeight() const {
    auto* rect = text->gameObject().getComponent<RectTransform>();
    if (!rect) return 0.0f;
    return std::max(0.0f, rect->sizeDelta.y - viewport->placement().rect.size().y);
}

void ScrollText::update() {
    if (!viewport || !text || !bar) return;
    const float hidden = hiddenHeight();
    const Vec2 pointer = Input::mousePosition();  // screen pixels, y up, as the canvas takes them
    if (!Input::getMouseButton(0)) dragging_ = false;
    if (hidden <= 0.0f) return;
    if (Input::getMouseButtonDown(0) && pointerOnText(pointer)) {
        dragging_ = true;
        dragY_ = pointer.y;
    }
    const float pixelsPerUnit = viewport->placement().scale.y;
    if (dragging_ && pixelsPerUnit > 0.0f) {
        // The text follows the pointer: moving it up brings later lines into view.
        bar->setValue(bar->value() - (pointer.y - dragY_) / pixelsPerUnit / hidden);
        dragY_ = pointer.y;
    }
    const float notches = Input::mouseScrollDelta();
    if (notches != 0.0f && pointerOnText(pointer)) bar->setValue(bar->value() + notches * kUnitsPerNotch / hidden);
}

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
