#pragma once
// The pause key (Escape, P, the gamepad's Start, the phone's back key) does what the
// on-screen buttons could do at that moment: it pauses only while a press would reach the
// pause button (not over the revive offer or the game-over popup) and resumes while the
// pause popup is open.
#include "engine/core/Component.h"

class GamePlayUI;

namespace content {

class PauseKey : public engine::Component {
public:
    GamePlayUI* hud = nullptr;

    void update() override;
};

}  // namespace content
