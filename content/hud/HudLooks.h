#pragma once
// Small HUD behaviours that change how things look, not what they do.
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine::ui {
class Image;
class Text;
}  // namespace engine::ui

namespace content {

// Greys the revive offer's pay-coins button while the balance is below the price; a
// press still answers with the not-enough-coins notice.
class CoinPriceLook : public engine::Component {
public:
    engine::ui::Image* image = nullptr;  // the button's own image
    engine::Vec4 affordable{1.0f};
    engine::Vec4 unaffordable{0.45f, 0.48f, 0.55f, 1.0f};

    void update() override;
};

// The start hint names the keys on a desktop and the swipes on a touch screen.
class StartHintText : public engine::Component {
public:
    engine::ui::Text* moves = nullptr;
    engine::ui::Text* steering = nullptr;

    void update() override;
};

}  // namespace content
