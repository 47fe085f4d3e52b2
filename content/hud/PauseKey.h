#pragma once
// The desktop pause key (Escape, P, the gamepad's Start): pauses while the pause button
// shows and resumes while the pause popup is open.
#include "engine/core/Component.h"

class GamePlayUI;

namespace content {

class PauseKey : public engine::Component {
public:
    GamePlayUI* hud = nullptr;

    void update() override;
};

}  // namespace content
