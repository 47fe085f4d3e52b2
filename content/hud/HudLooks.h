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

// The daily word's panel never covers the road ahead, which fills the middle of the view
// from a fifth of its height down to the runner. On a wide window it sits in the top band
// between the left and the right top bars, shrunk to fit; where that band is too small
// for it (a portrait window) it sits at the bottom, under the runner's feet, over road
// already run.
class DailyPanelPlace : public engine::Component {
public:
    static constexpr float kLeftReach = 520.0f;   // the pause button and the power bars
    static constexpr float kRightReach = 560.0f;  // the score and coin pills
    static constexpr float kTopGap = 30.0f;
    static constexpr float kTopBand = 0.19f;      // of the height: the road ahead starts under it
    static constexpr float kBottomGap = 60.0f;
    static constexpr float kSmallest = 0.6f;      // smaller than this it goes to the bottom

    void start() override { lateUpdate(); }
    void lateUpdate() override;
};

// The start hint names the keys on a desktop and the swipes on a touch screen.
class StartHintText : public engine::Component {
public:
    engine::ui::Text* moves = nullptr;
    engine::ui::Text* steering = nullptr;

    void update() override;
};

}  // namespace content
