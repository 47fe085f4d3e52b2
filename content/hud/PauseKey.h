#pragma once
// The pause key (Escape, P, the gamepad's Start, the phone's back key) does what the
// on-screen buttons could do at that moment: it pauses only while a press would reach the
// pause button (not over the revive offer or the game-over popup) and resumes while the
// pause popup is open.
//
// The app leaving the front (the page hidden, the window minimised or left: the host's
// lifecycle) pauses the same way, at once: the popup stands open and time stops before
// another frame moves anything. Coming back leaves it paused for the player to resume.
#include <cstddef>

#include "engine/core/Component.h"

class GamePlayUI;

namespace content {

class PauseKey : public engine::Component {
public:
    GamePlayUI* hud = nullptr;

    void onEnable() override;
    void onDisable() override;
    ~PauseKey() override;
    void update() override;

private:
    void appLeftTheFront();
    std::size_t listener_ = 0;
};

}  // namespace content
