#pragma once
// Shrinks its object (never grows it) so that its rect, with a margin on every side, fits
// inside its parent's rect: a card laid out for a tall portrait screen stays whole in a
// short landscape window. It fits again every frame, so a resized or turned window keeps
// it whole.
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine::ui {

class ScaleToFit : public Component {
public:
    Vec2 margin{30.0f};  // parent units kept free on each side

    void onEnable() override { fit(); }
    void update() override { fit(); }
    // Sets the object's scale for its parent's rect as it is now.
    void fit();
};

}  // namespace engine::ui
