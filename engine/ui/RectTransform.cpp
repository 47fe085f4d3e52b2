/*
 * Resolves anchors, pivot and size into a rect inside the parent, and chains scales and offsets
 * down to screen pixels. placeChild does one step from a known parent placement; placementOf finds
 * that placement by recursing upwards, arranging each parent's children on the way back down.
 */
#include "engine/ui/RectTransform.h"

#include <cmath>
#include <optional>

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/HorizontalLayoutGroup.h"

namespace engine::ui {

// With margins 10 and 30 in a parent 0..100, sizeDelta is -40 and the position -10; rectIn then
// gives 10..70.
void RectTransform::stretch(Vec2 marginMin, Vec2 marginMax) {
    anchorMin = Vec2(0.0f);
    anchorMax = Vec2(1.0f);
    pivot = Vec2(0.5f);
    sizeDelta = -(marginMin + marginMax);
    anchoredPosition = (marginMin - marginMax) * 0.5f;
}

void RectTransform::anchorAt(Vec2 anchor, Vec2 size, Vec2 position) {
    // The anchor doubles as the pivot, so (1, 1) puts the object's top-right corner on the
    // parent's, moved by position.
    anchorMin = anchorMax = pivot = anchor;
    sizeDelta = size;
    anchoredPosition = position;
}

Rect RectTransform::rectIn(const Rect& parent) const {
    const Vec2 from = parent.min + anchorMin * parent.size();
    const Vec2 to = parent.min + anchorMax * parent.size();
    const Vec2 size = to - from + sizeDelta;
    const Vec2 pivotAt = from + (to - from) * pivot + anchoredPosition;
    const Vec2 min = pivotAt - pivot * size;
    return {min, min + size};
}

Placement RectTransform::placement() const { return placementOf(gameObject()); }

namespace {

// The screen's rect in the units of a placement; none when that placement is squashed flat.
std::optional<Rect> screenInLocalUnits(const Placement& p) {
    // Guards the divisions below; the caller then keeps the rect from the anchors.
    if (std::abs(p.scale.x) < 1e-6f || std::abs(p.scale.y) < 1e-6f) return std::nullopt;
    const Vec2 a = (Vec2(0.0f) - p.offset) / p.scale, b = (Canvas::screenSize() - p.offset) / p.scale;
    // A negative scale swaps the corners, so they are sorted again.
    return Rect{glm::min(a, b), glm::max(a, b)};
}

}  // namespace

Placement placeChild(const GameObject& child, const Placement& parent) {
    const auto* rt = child.getComponent<RectTransform>();
    Placement out = parent;
    out.rect = rt ? rt->rectIn(parent.rect) : parent.rect;
    // Measured in the parent's units, so the child's own local scale still applies to it
    // afterwards.
    if (rt && rt->fillsScreen) out.rect = screenInLocalUnits(parent).value_or(out.rect);
    const Vec2 pivot = rt ? out.rect.min + rt->pivot * out.rect.size() : out.rect.center();
    // Scaling about the pivot: p -> pivot + (p - pivot) * s, then the parent's mapping.
    const Vec2 s = Vec2(child.transform().localScale());
    out.scale = parent.scale * s;
    // Keeps the pivot still on screen. With pivot 50, s = 2 and a parent at scale 1 and offset 0,
    // the offset is -50, and 50 maps to 100 - 50 = 50.
    out.offset = parent.offset + pivot * (Vec2(1.0f) - s) * parent.scale;
    return out;
}

Placement placementOf(const GameObject& object) {
    if (const auto* canvas = object.getComponent<Canvas>(); canvas && canvas->isRoot()) return canvas->rootPlacement();
    const Transform* parent = object.transform().parent();
    if (!parent) return placeChild(object, Canvas::screenPlacement());
    GameObject& parentObject = parent->gameObject();
    const Placement parentPlacement = placementOf(parentObject);
    // Not a pure query: a layout group on the parent rewrites its children here, so that the rect
    // read next is current.
    arrangeChildren(parentObject, parentPlacement);
    return placeChild(object, parentPlacement);
}

void arrangeChildren(GameObject& object, const Placement& placement) {
    if (auto* group = object.getComponent<HorizontalLayoutGroup>(); group && group->enabled())
        group->arrange(placement.rect);
}

}  // namespace engine::ui
