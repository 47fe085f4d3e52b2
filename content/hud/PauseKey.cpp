#include "content/hud/PauseKey.h"

#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "game/GamePlayUI.h"

namespace content {

void PauseKey::update() {
    if (!hud || !engine::Input::actionDown(engine::Action::Pause)) return;
    if (hud->pausePopup && hud->pausePopup->activeSelf())
        hud->resumeButtonClicked();
    else if (hud->pauseButton && hud->pauseButton->activeInHierarchy())
        hud->OnPauseButtonClicked();
}

}  // namespace content
