#pragma once
// A coloured rect, optionally showing a sprite, that can be partly filled: horizontally
// from the left edge, or radially clockwise from twelve o'clock (a timer ring). An image
// without a fill method is drawn whole whatever its fill amount.
#include "engine/ui/Graphic.h"
#include "engine/ui/Sprite.h"

namespace engine::ui {

enum class FillMethod { None, Horizontal, Radial360 };

class Image : public Graphic {
public:
    Image() = default;
    explicit Image(SpritePtr sprite, Vec4 color = Vec4(1.0f)) : sprite(std::move(sprite)) { this->color = color; }

    SpritePtr sprite;  // null: a plain colour rect
    FillMethod fillMethod = FillMethod::None;
    float fillAmount = 1.0f;  // 0..1
    // Draws the sprite at its own shape on the screen, as large as fits and centred in
    // the rect (a round sprite stays round under a scale that differs per axis).
    bool preserveAspect = false;

    // The rect the picture covers within a rect, in local units that map to screen pixels
    // at `scale` per unit.
    Rect drawnRect(const Rect& rect, Vec2 scale = Vec2(1.0f)) const;
    void populate(DrawList& list, const Placement& placement) const override;
};

}  // namespace engine::ui
