#pragma once
// Shrinks a popup card (never grows it) so it fits its canvas with a margin, at any window
// size or shape: a card laid out for a tall phone still fits a wide, short window.
#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace content {

class FitOnScreen : public engine::Component {
public:
    float margin = 40.0f;    // reference pixels kept free on each side
    float overhang = 75.0f;  // what sticks out above and below the rect (a title band)

    void lateUpdate() override {
        auto* rect = gameObject().getComponent<engine::ui::RectTransform>();
        const engine::ui::Canvas* canvas = rootCanvas();
        if (!rect || !canvas || rect->sizeDelta.x <= 0.0f || rect->sizeDelta.y <= 0.0f) return;
        const engine::Vec2 room = engine::ui::Canvas::screenSize() / canvas->scaleFactor() - engine::Vec2(2.0f * margin);
        const float fit =
            std::min({1.0f, room.x / rect->sizeDelta.x, room.y / (rect->sizeDelta.y + 2.0f * overhang)});
        transform().setLocalScale(engine::Vec3(fit, fit, 1.0f));
    }

private:
    const engine::ui::Canvas* rootCanvas() const {
        for (engine::Transform* t = &transform(); t; t = t->parent())
            if (auto* canvas = t->gameObject().getComponent<engine::ui::Canvas>()) return canvas;
        return nullptr;
    }
};

}  // namespace content
