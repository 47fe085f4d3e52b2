#pragma once
// A tap, a click, Enter or the gamepad's X during the intro or the count-down skips to the
// count-down's last second: the camera goes to its follow place and GO shows. A drag long
// enough to be a swipe is no tap, and a press on a control is the control's.
#include "engine/core/Component.h"
#include "engine/core/Math.h"

class GamePlayUI;

namespace content {

class IntroCameraMove;

class IntroSkip : public engine::Component {
public:
    static constexpr float kTapPixels = 10.0f;  // a longer drag is a swipe

    GamePlayUI* hud = nullptr;
    IntroCameraMove* intro = nullptr;

    void update() override;

private:
    bool tapped();
    bool touchTapped();

    bool pressed_ = false;  // a press that may become a tap, begun in this scene
    engine::Vec2 pressedAt_{0.0f};
};

}  // namespace content
