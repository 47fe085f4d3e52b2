#pragma once
// Base of everything the UI draws (images, texts): a colour, whether it catches
// pointer presses, and how it turns its placement into triangles.
#include "engine/core/Component.h"
#include "engine/ui/Rect.h"

namespace engine::ui {

class DrawList;

class Graphic : public Component {
public:
    Vec4 color{1.0f};
    // Whether pointer presses stop here (and count as being over the UI).
    bool raycastTarget = true;
    // Set by a button or scrollbar that uses this graphic to show its state.
    Vec4 tint{1.0f};

    Vec4 drawColor() const { return color * tint; }
    // Adds this graphic's triangles for the given placement.
    virtual void populate(DrawList& list, const Placement& placement) const = 0;
};

}  // namespace engine::ui
