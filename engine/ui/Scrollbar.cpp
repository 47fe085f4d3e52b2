/*
 * Keeps a value and a size in 0..1 and turns them into the handle's anchors, while pointer input
 * runs the other way, from screen pixels to a value. Both setters and drags end in placeHandle, so
 * the handle follows whoever made the change.
 */
#include "engine/ui/Scrollbar.h"

#include <algorithm>

#include "engine/core/GameObject.h"

namespace engine::ui {

void Scrollbar::setValue(float value) {
    value = std::clamp(value, 0.0f, 1.0f);
    // An unchanged value stops here, so a listener that sets the same value again does not loop.
    if (value == value_) return;
    value_ = value;
    placeHandle();
    onValueChanged.invoke(value_);
}

void Scrollbar::setSize(float size) {
    size_ = std::clamp(size, 0.0f, 1.0f);
    placeHandle();
}

void Scrollbar::setDirection(Direction direction) {
    direction_ = direction;
    placeHandle();
}

void Scrollbar::setHandle(RectTransform* handle) {
    handle_.set(handle);
    if (handle) {
        handle->sizeDelta = Vec2(0.0f);
        handle->anchoredPosition = Vec2(0.0f);
        handle->pivot = Vec2(0.5f);
        if (auto* g = handle->gameObject().getComponent<Graphic>()) setTargetGraphic(g);
    }
    placeHandle();
}

void Scrollbar::onEnable() {
    Selectable::onEnable();
    placeHandle();
}

int Scrollbar::axis() const {
    return direction_ == Direction::LeftToRight || direction_ == Direction::RightToLeft ? 0 : 1;
}

bool Scrollbar::reversed() const {
    return direction_ == Direction::RightToLeft || direction_ == Direction::TopToBottom;
}

void Scrollbar::placeHandle() {
    RectTransform* h = handle_.get();
    if (!h) return;
    const float t = reversed() ? 1.0f - value_ : value_;
    // Value 0.5 with size 0.2 starts at 0.4 and ends at 0.6; value 1 ends exactly at 1.
    const float start = t * (1.0f - size_);
    const int a = axis();
    h->anchorMin[a] = start;
    h->anchorMax[a] = start + size_;
    h->anchorMin[1 - a] = 0.0f;
    h->anchorMax[1 - a] = 1.0f;
}

Rect Scrollbar::trackRect() const {
    const Transform* parent = handle_->transform().parent();
    return parent ? placementOf(parent->gameObject()).screenRect() : Rect{};
}

void Scrollbar::pressed(Vec2 screen) {
    RectTransform* h = handle_.get();
    if (!h) return;
    const Rect handleRect = h->screenRect();
    const int a = axis();
    // Remembering where the handle was grabbed keeps it from jumping; a press on the track centres
    // it under the pointer.
    grabOffset_ = handleRect.contains(screen) ? screen[a] - handleRect.center()[a] : 0.0f;
    dragged(screen);
}

void Scrollbar::dragged(Vec2 screen) {
    RectTransform* h = handle_.get();
    if (!h) return;
    const int a = axis();
    const Rect track = trackRect();
    const float handleLength = h->screenRect().size()[a];
    const float travel = track.size()[a] - handleLength;
    if (travel <= 0.0f) return;
    const float centre = screen[a] - grabOffset_;
    // On a 100 pixel track with a 20 pixel handle, a centre at 50 gives (50 - 10) / 80 = 0.5.
    const float t = std::clamp((centre - track.min[a] - handleLength * 0.5f) / travel, 0.0f, 1.0f);
    setValue(reversed() ? 1.0f - t : t);
}

}  // namespace engine::ui
