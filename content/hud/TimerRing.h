#pragma once
// The revive offer's ring: drains from full to empty over the offer's count-down on game
// time (it stands still while a video holds the time), starting again whenever shown.
#include "engine/core/Component.h"

namespace engine::ui {
class Image;
}

namespace content {

class TimerRing : public engine::Component {
public:
    engine::ui::Image* ring = nullptr;
    float seconds = 5.2f;  // the first tick comes at 0.2 s, the last at 5.2 s

    void onEnable() override;
    void update() override;

private:
    float elapsed = 0.0f;
};

}  // namespace content
