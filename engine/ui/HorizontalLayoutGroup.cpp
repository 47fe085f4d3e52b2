/*
 * Places active children in a row by rewriting their anchors, sizes and positions. A first pass
 * settles the sizes and the row's total width; a second sets positions, since where the row starts
 * depends on that total.
 */
#include "engine/ui/HorizontalLayoutGroup.h"

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {

void HorizontalLayoutGroup::arrange(const Rect& rect) {
    std::vector<RectTransform*> children;
    for (Transform* t : transform().children())
        if (auto* rt = t->gameObject().getComponent<RectTransform>(); rt && t->gameObject().activeSelf())
            children.push_back(rt);
    if (children.empty()) return;

    const Rect inner{rect.min + Vec2(padding.left, padding.bottom), rect.max - Vec2(padding.right, padding.top)};
    const float n = static_cast<float>(children.size());
    // An inner width of 320 with three children and spacing 10 gives (320 - 20) / 3 = 100 each.
    const float shareWidth = (inner.size().x - spacing * (n - 1.0f)) / n;
    std::vector<Vec2> sizes;
    float rowWidth = spacing * (n - 1.0f);
    for (RectTransform* c : children) {
        const Vec2 own = c->rectIn(rect).size();
        sizes.emplace_back(controlChildWidth ? shareWidth : own.x, controlChildHeight ? inner.size().y : own.y);
        rowWidth += sizes.back().x;
    }

    const Vec2 align = alignmentFactors(childAlignment);
    // A row wider than the inner rect makes the free space negative, so a centred row sticks out
    // equally on both sides.
    float x = inner.min.x + (inner.size().x - rowWidth) * align.x;
    for (size_t i = 0; i < children.size(); ++i) {
        RectTransform& c = *children[i];
        const Vec2 size = sizes[i];
        const Vec2 min{x, inner.min.y + (inner.size().y - size.y) * align.y};
        // Anchored at the parent's bottom-left, so the position is the offset from there.
        c.anchorMin = c.anchorMax = Vec2(0.0f);
        c.sizeDelta = size;
        // The position is that of the pivot, hence the added pivot * size.
        c.anchoredPosition = min - rect.min + c.pivot * size;
        x += size.x + spacing;
    }
}

}  // namespace engine::ui
