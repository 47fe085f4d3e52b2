#pragma once
// The rect of a UI object inside its parent's rect. Anchors are fractions of the parent
// rect (0,0 bottom-left, 1,1 top-right); when both anchors meet, sizeDelta is the size,
// otherwise it is added to the stretched span. anchoredPosition moves the pivot from
// the anchors' reference point. The object's localScale scales it (and its children)
// around its pivot, so a popup tweened from scale 0 grows out of its pivot.
#include "engine/core/Component.h"
#include "engine/ui/Rect.h"

namespace engine {
class GameObject;
}

namespace engine::ui {

class RectTransform : public Component {
public:
    Vec2 anchorMin{0.5f};
    Vec2 anchorMax{0.5f};
    Vec2 pivot{0.5f};
    Vec2 anchoredPosition{0.0f};
    Vec2 sizeDelta{100.0f};
    // Covers the whole screen whatever its parents, the bands of the safe area included:
    // for backdrops and dimmers, never for controls.
    bool fillsScreen = false;

    // Anchors at both corners of the parent with the given margins (left, bottom) and
    // (right, top): the rect follows the parent's size.
    void stretch(Vec2 marginMin = Vec2(0.0f), Vec2 marginMax = Vec2(0.0f));
    // Both anchors and the pivot at one point of the parent, at a fixed size.
    void anchorAt(Vec2 anchor, Vec2 size, Vec2 position = Vec2(0.0f));

    // This rect inside a parent rect, both in the parent's local units.
    Rect rectIn(const Rect& parent) const;
    // Resolved through the parents up to the canvas, with layout groups applied.
    Placement placement() const;
    // Screen pixels, origin bottom-left. Computed whether or not the object is active.
    Rect screenRect() const { return placement().screenRect(); }
};

// Placement of an object given its parent's. An object without a RectTransform fills its
// parent's rect.
Placement placeChild(const GameObject& child, const Placement& parent);
// Placement of any object: under a canvas, in that canvas's units; elsewhere, in screen
// pixels. Layout groups of the parents are applied first.
Placement placementOf(const GameObject& object);
// Lets a layout group on the object arrange its children inside its placement.
void arrangeChildren(GameObject& object, const Placement& placement);

}  // namespace engine::ui
