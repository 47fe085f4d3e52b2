#pragma once
// Shrinks its object (a popup card) so its rect fits inside its parent's rect with a
// margin, and never grows it past its own size: a card laid out for a tall phone still
// fits a short landscape window.
#include "engine/core/Component.h"

namespace engine::ui {

class ScaleToFit : public Component {
public:
    float margin = 0.04f;  // share of the parent's size left free on each side

    void awake() override { fit(); }
    void lateUpdate() override { fit(); }
    void fit();
};

}  // namespace engine::ui
